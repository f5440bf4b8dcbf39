/*
 * Builds two joined network namespaces by running the ip tool, and moves the calling thread into
 * one of them for as long as a guard object lives. Creation reports a reason instead of throwing,
 * while entering a namespace throws on failure.
 */
#include "test_support/net_namespaces.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace test_support {

namespace {

// Output is discarded and only the exit status counts; for a pipeline that is the status of its
// last command.
bool run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

std::unique_ptr<NetNamespaces> NetNamespaces::create(std::string& whyNot) {
  if (geteuid() != 0) {
    whyNot = "network namespaces need root";
    return nullptr;
  }
  if (!run("command -v ip")) {
    whyNot = "the ip tool (iproute2) is not installed";
    return nullptr;
  }
  const std::string tag = std::to_string(getpid());
  // The object exists before the namespaces do, so each later failure return cleans up what was
  // half made through the destructor. The process id in the names keeps tests running at the same
  // time apart.
  std::unique_ptr<NetNamespaces> made(
      new NetNamespaces("cashier-near-" + tag, "cashier-far-" + tag));
  const std::string& n = made->m_near;
  const std::string& f = made->m_far;
  // Leftovers of a run that died under the same process id.
  run("ip netns del " + n);
  run("ip netns del " + f);
  const bool ok = run("ip netns add " + n) && run("ip netns add " + f) &&
                  run("ip link add vnear netns " + n + " type veth peer name vfar netns " + f) &&
                  run("ip -n " + n + " addr add " + kNearAddress + "/24 broadcast + dev vnear") &&
                  run("ip -n " + f + " addr add " + kFarAddress + "/24 broadcast + dev vfar") &&
                  run("ip -n " + n + " link set lo up") && run("ip -n " + f + " link set lo up") &&
                  run("ip -n " + n + " link set vnear up") &&
                  run("ip -n " + f + " link set vfar up");
  if (!ok) {
    whyNot = "ip netns could not make two namespaces joined by a veth pair";
    return nullptr;
  }
  // The link carries traffic once both ends report a carrier.
  for (int tries = 0; tries < 100; ++tries) {
    if (run("ip -n " + n + " -o link show vnear | grep -q LOWER_UP") &&
        run("ip -n " + f + " -o link show vfar | grep -q LOWER_UP")) {
      return made;
    }
    // A hundred waits of 20 ms give the link about two seconds, plus the time the commands take.
    usleep(20'000);
  }
  whyNot = "the veth pair between the namespaces did not come up";
  return nullptr;
}

NetNamespaces::NetNamespaces(std::string nearName, std::string farName)
    : m_near(std::move(nearName)), m_far(std::move(farName)) {}

NetNamespaces::~NetNamespaces() {
  run("ip netns del " + m_near);
  run("ip netns del " + m_far);
}

NetNamespaces::Inside::Inside(const std::string& name) {
  // A network namespace belongs to a thread, so the link of this thread is opened, not that of the
  // process.
  m_previous = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
  const int target = open(("/run/netns/" + name).c_str(), O_RDONLY | O_CLOEXEC);
  const bool entered = m_previous >= 0 && target >= 0 && setns(target, CLONE_NEWNET) == 0;
  if (target >= 0) close(target);
  if (!entered) {
    // The destructor does not run when a constructor throws, so the descriptor is closed by hand.
    if (m_previous >= 0) close(m_previous);
    throw std::runtime_error("cannot enter the network namespace " + name);
  }
}

// The source is left with -1, so only the new guard switches the thread back.
NetNamespaces::Inside::Inside(Inside&& other) noexcept
    : m_previous(std::exchange(other.m_previous, -1)) {}

// Must run on the thread that entered, since setns() moves only its caller. Nested guards have to
// end in reverse order.
NetNamespaces::Inside::~Inside() {
  if (m_previous < 0) return;
  setns(m_previous, CLONE_NEWNET);
  close(m_previous);
}

}  // namespace test_support
