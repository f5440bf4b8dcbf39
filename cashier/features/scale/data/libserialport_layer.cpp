/*
 * Adapts libserialport to the port interface: the layer lists ports and looks one up by name, and
 * each port it hands out opens, configures, reads and closes through the C library. The layer and
 * its ports share one result record, so a refused open, which only returns false, can be explained
 * by asking the layer. The record holds a code and no text: the message is fetched when asked for,
 * so ask right after the failing call.
 */
#include "cashier/features/scale/data/libserialport_layer.h"

#include <libserialport.h>

namespace cashier {

// Held by shared pointer, so a port that outlives its layer can still write its results.
struct LibSerialPortLayer::LastResult {
  sp_return result = SP_OK;
};

namespace {

// The library's last error message; only a failure the system reported
// (SP_ERR_FAIL) leaves one.
std::optional<std::string> libraryMessage(sp_return result) {
  if (result != SP_ERR_FAIL) return std::nullopt;
  char* text = sp_last_error_message();
  if (text == nullptr) return std::nullopt;
  // Copied before the next line hands the library's own text back to it.
  std::string message(text);
  sp_free_error_message(text);
  return message;
}

// Without a system message the call's name stands in: SP_ERR_MEM (-3) from sp_new_config reads
// "sp_new_config failed (error -3)".
[[noreturn]] void throwFailure(sp_return result, const char* call) {
  throw ScalePortError(libraryMessage(result).value_or(std::string(call) + " failed"),
                       result == SP_ERR_FAIL ? sp_last_error_code() : static_cast<int>(result));
}

class LibSerialPort final : public ScalePort {
 public:
  LibSerialPort(sp_port* port, std::shared_ptr<LibSerialPortLayer::LastResult> last)
      : m_port(port), m_last(std::move(last)) {}
  // Frees the library's structure but does not close the port, so an open port must be closed
  // first.
  ~LibSerialPort() override { sp_free_port(m_port); }
  LibSerialPort(const LibSerialPort&) = delete;
  LibSerialPort& operator=(const LibSerialPort&) = delete;

  bool openForReading() override {
    m_last->result = sp_open(m_port, SP_MODE_READ);
    return m_last->result == SP_OK;
  }

  [[nodiscard]] bool isOpen() const override {
    // Both tests count: a call that succeeds may still give a negative handle for a closed port.
    int handle = -1;
    return sp_get_port_handle(m_port, &handle) == SP_OK && handle >= 0;
  }

  void configure(int baudRate, int dataBits) override {
    sp_port_config* config = nullptr;
    if (const sp_return made = sp_new_config(&config); made != SP_OK) {
      throwFailure(made, "sp_new_config");
    }
    // The first refusal skips the remaining settings, and the config is freed on either path
    // before anything is thrown. Settings not named here stay as the port has them.
    sp_return result = sp_set_config_baudrate(config, baudRate);
    if (result == SP_OK) result = sp_set_config_bits(config, dataBits);
    if (result == SP_OK) result = sp_set_config_parity(config, SP_PARITY_NONE);
    if (result == SP_OK) result = sp_set_config_stopbits(config, 1);
    if (result == SP_OK) result = sp_set_config(m_port, config);
    sp_free_config(config);
    m_last->result = result;
    if (result != SP_OK) throwFailure(result, "sp_set_config");
  }

  int bytesWaiting() override {
    const sp_return waiting = sp_input_waiting(m_port);
    // A count is not an error code: 9 waiting bytes are recorded as SP_OK, a negative answer as it
    // is.
    m_last->result = waiting < 0 ? waiting : SP_OK;
    return static_cast<int>(waiting);
  }

  std::string readNow(int count) override {
    // `count` must not be negative, as the cast would make it huge. The string is then cut to what
    // was really read, which may be nothing.
    std::string bytes(static_cast<size_t>(count), '\0');
    const sp_return read = sp_nonblocking_read(m_port, bytes.data(), bytes.size());
    m_last->result = read < 0 ? read : SP_OK;
    if (read < 0) throwFailure(read, "sp_nonblocking_read");
    bytes.resize(static_cast<size_t>(read));
    return bytes;
  }

  void close() override { m_last->result = sp_close(m_port); }

 private:
  sp_port* m_port;
  std::shared_ptr<LibSerialPortLayer::LastResult> m_last;
};

}  // namespace

LibSerialPortLayer::LibSerialPortLayer() : m_last(std::make_shared<LastResult>()) {}

std::vector<std::string> LibSerialPortLayer::portNames() {
  sp_port** list = nullptr;
  const sp_return listed = sp_list_ports(&list);
  m_last->result = listed;
  if (listed != SP_OK) throwFailure(listed, "sp_list_ports");
  std::vector<std::string> names;
  for (sp_port** port = list; *port != nullptr; ++port) {
    // Each name is copied, because freeing the list below also frees the names. A port without a
    // name is left out.
    if (const char* name = sp_get_port_name(*port)) names.emplace_back(name);
  }
  sp_free_port_list(list);
  return names;
}

std::unique_ptr<ScalePort> LibSerialPortLayer::portByName(const std::string& name) {
  sp_port* port = nullptr;
  const sp_return found = sp_get_port_by_name(name.c_str(), &port);
  m_last->result = found;
  if (found != SP_OK) throwFailure(found, "sp_get_port_by_name");
  return std::make_unique<LibSerialPort>(port, m_last);
}

std::optional<std::string> LibSerialPortLayer::lastErrorMessage() const {
  return libraryMessage(m_last->result);
}

}  // namespace cashier
