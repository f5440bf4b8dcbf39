#pragma once

#include <memory>
#include <string>

namespace test_support {

/// Two network namespaces of the test's own, "near" and "far", joined by a
/// veth pair on 10.77.0.0/24 (near 10.77.0.1, far 10.77.0.2). Broadcast and
/// multicast tests run their sockets here, where nothing reaches the
/// machine's real network. Needs root and the `ip` tool; removed with the
/// object.
class NetNamespaces {
 public:
  static constexpr const char* kNearAddress = "10.77.0.1";
  static constexpr const char* kFarAddress = "10.77.0.2";
  static constexpr const char* kSubnetBroadcast = "10.77.0.255";

  /// None, with the reason in `whyNot`, where namespaces cannot be made.
  static std::unique_ptr<NetNamespaces> create(std::string& whyNot);
  ~NetNamespaces();
  NetNamespaces(const NetNamespaces&) = delete;
  NetNamespaces& operator=(const NetNamespaces&) = delete;

  /// While it lives, sockets and interface lists the calling thread makes
  /// belong to that namespace; its end puts the thread back.
  class Inside {
   public:
    Inside(Inside&& other) noexcept;
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;
    Inside& operator=(Inside&&) = delete;
    ~Inside();

   private:
    friend class NetNamespaces;
    explicit Inside(const std::string& name);
    int m_previous = -1;
  };

  [[nodiscard]] Inside enterNear() const { return Inside(m_near); }
  [[nodiscard]] Inside enterFar() const { return Inside(m_far); }

 private:
  NetNamespaces(std::string nearName, std::string farName);

  std::string m_near;
  std::string m_far;
};

}  // namespace test_support
