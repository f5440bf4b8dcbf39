/*
 * Routes each print job to one configured printer and hands it to the worker of that printer's
 * endpoint. dispatch picks an index into the printer list, workerFor turns the index into a
 * worker, making transport and worker on first use, and the job is queued with its printer and the
 * time. Printers, endpoint keys and cached workers are parallel lists sharing that index, so the
 * printer list stays fixed after construction. Workers hold the context and the renderer cache by
 * shared_ptr, which lets them finish after dispose or destruction.
 */
#include "printing/dispatch/print_dispatcher.h"

#include <utility>

#include <QString>
#include <nlohmann/json.hpp>

#include "cashier/core/time/timer_factory.h"
#include "core/utils/text.h"
#include "printing/dispatch/printer_worker.h"

namespace printing {
namespace {

// Goes through QString so that letters outside ASCII are folded too; two spellings of one host or
// queue must give equal keys.
std::string trimmedLower(std::string_view text) {
  const std::string_view trimmed = core::trimText(text);
  return QString::fromUtf8(trimmed.data(), static_cast<qsizetype>(trimmed.size()))
      .toLower()
      .toStdString();
}

// Present as the job prints it (its payload's value, else its header's), and
// not empty once its text form is trimmed.
bool isNonBlank(const PrintJob& job, const char* key) {
  const nlohmann::ordered_json& payload = job.payloadJson();
  // On a payload that is not an object find gives end(), and the header decides. A key the payload
  // does hold hides the header's value: null here and "Bar" in the header counts as blank.
  auto found = payload.find(key);
  if (found == payload.end()) {
    if (!job.header) return false;
    found = job.header->find(key);
    if (found == job.header->end()) return false;
  }
  if (found->is_null()) return false;
  // A number or boolean counts as present whatever it holds, even 0 or false.
  return !found->is_string() || !core::trimText(found->get_ref<const std::string&>()).empty();
}

// A kitchen ticket that names neither its category nor its station is
// headed with the station of the printer it goes to.
PrintJob withPrinterContext(PrintJob job, const PrinterConfig& printer) {
  if (job.type != PrintJobType::kitchenTicket) return job;
  if (isNonBlank(job, "categoryName") || isNonBlank(job, "stationName")) return job;
  const nlohmann::ordered_json& payload = job.payloadJson();
  const std::string_view station = printer.stationId ? core::trimText(*printer.stationId) : "";
  // Writing a key into an array or a string would throw, so a payload that is not an object gives
  // way to an empty one.
  nlohmann::ordered_json changed = payload.is_object() ? payload : nlohmann::ordered_json::object();
  changed["stationName"] = station.empty() ? printer.name : std::string(station);
  return job.copyWith(std::move(changed));
}

std::string noMatchText(const PrintJob& job) {
  return "No matching printer for " + std::string(core::enumWire(job.type)) +
         " (target=" + job.targetPrinterId.value_or("null") +
         ", station=" + job.stationId.value_or("null") + ")";
}

}  // namespace

// m_printers and m_rendererFactory are read by later initializers, so they must stay declared
// before the members that use them. timers is moved only in the body, after the default transport
// factory was given it.
PrintDispatcher::PrintDispatcher(PrintResultCallback onResult, std::vector<PrinterConfig> printers,
                                 std::shared_ptr<cashier::TimerFactory> timers,
                                 PrintDispatcherOptions options)
    : m_printers(std::make_shared<const std::vector<PrinterConfig>>(std::move(printers))),
      m_transportFactory(options.transportFactory ? std::move(options.transportFactory)
                                                  : defaultPrintTransportFactory(timers)),
      m_rendererFactory(options.rendererFactory
                            ? std::move(options.rendererFactory)
                            : PrintRendererFactory(defaultPrintRendererFactory)),
      m_renderers(std::make_shared<RendererCache>(m_rendererFactory)),
      m_workerOf(m_printers->size()) {
  m_context = std::make_shared<const DispatchContext>(DispatchContext{
      std::move(onResult), std::move(options.templateFor), std::move(timers), options.settings});
  m_endpointKeys.reserve(m_printers->size());
  for (const PrinterConfig& printer : *m_printers) m_endpointKeys.push_back(endpointKey(printer));
}

PrintDispatcher::~PrintDispatcher() = default;

std::string PrintDispatcher::endpointKey(const PrinterConfig& printer) {
  if (const auto* tcp = printer.transport.as<TcpPrinterTransport>()) {
    // " Kitchen.local " and "kitchen.local" on port 9100 share one key and so one queue; port 9101
    // on the same host gets its own.
    return "tcp://" + trimmedLower(tcp->host) + ":" + std::to_string(tcp->port);
  }
  if (const auto* system = printer.transport.as<SystemPrinterTransport>()) {
    return "system://" + trimmedLower(system->queue);
  }
  return "noop://" + printer.id;
}

std::optional<std::size_t> PrintDispatcher::resolvePrinter(const PrintJob& job) const {
  const std::vector<PrinterConfig>& printers = *m_printers;
  const auto first = [&](const auto& matches) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < printers.size(); ++i) {
      if (matches(printers[i])) return i;
    }
    return std::nullopt;
  };
  // An explicit target is final: when no printer has that id the result is none, without falling
  // back to the role.
  if (job.targetPrinterId) {
    return first([&](const PrinterConfig& p) { return p.id == *job.targetPrinterId; });
  }
  const PrinterRole role =
      job.type == PrintJobType::kitchenTicket ? PrinterRole::kitchen : PrinterRole::receipt;
  return first([&](const PrinterConfig& p) { return p.role == role; });
}

// Tries the worker cached for this printer, then one that another printer already opened under the
// same key, then makes a new one. Two configs of one device thus share one queue and one
// transport, made from the config that was used first.
PrinterWorker& PrintDispatcher::workerFor(std::size_t printer) {
  std::shared_ptr<PrinterWorker>& worker = m_workerOf[printer];
  if (worker) return *worker;
  const std::string& key = m_endpointKeys[printer];
  for (const Endpoint& endpoint : m_endpoints) {
    if (endpoint.key == key) return *(worker = endpoint.worker);
  }
  worker = std::make_shared<PrinterWorker>(m_transportFactory((*m_printers)[printer]), m_context,
                                           m_renderers);
  m_endpoints.push_back({key, worker});
  return *worker;
}

void PrintDispatcher::dispatch(PrintJob job) {
  const std::optional<std::size_t> index = resolvePrinter(job);
  if (!index) {
    // Built before the job is moved into the result.
    std::string error = noMatchText(job);
    m_context->report(PrintJobResult{std::move(job), std::nullopt, PrintJobOutcome::failed,
                                     std::move(error), 0, m_context->now()});
    return;
  }
  const PrinterConfig& printer = (*m_printers)[*index];
  PrinterWorker& worker = workerFor(*index);
  // The printer pointer refers to one element but owns the whole list, so a queued job's config
  // stays valid even when the dispatcher is gone.
  worker.enqueue(QueuedJob{withPrinterContext(std::move(job), printer),
                           std::shared_ptr<const PrinterConfig>(m_printers, &printer),
                           m_context->now()});
}

std::map<std::string, int> PrintDispatcher::queueDepths() const {
  std::map<std::string, int> depths;
  for (const PrinterConfig& printer : *m_printers) {
    const auto [depth, added] = depths.emplace(printer.id, 0);
    if (!added) continue;  // a second config of one id counts nothing twice
    for (const Endpoint& endpoint : m_endpoints) {
      // Printers on one endpoint share a worker, so each worker is asked for this id alone.
      depth->second += endpoint.worker->waiting(printer.id);
    }
  }
  return depths;
}

QCoro::Task<> PrintDispatcher::dispose() {
  // Taken out first: the dispatcher may be gone before the last close ends.
  std::vector<Endpoint> endpoints = std::exchange(m_endpoints, {});
  // The list keeps its length, with one empty slot per printer, because workerFor indexes it
  // unchecked.
  m_workerOf.assign(m_workerOf.size(), nullptr);
  m_renderers = std::make_shared<RendererCache>(m_rendererFactory);
  for (const Endpoint& endpoint : endpoints) co_await endpoint.worker->transport().close();
}

}  // namespace printing
