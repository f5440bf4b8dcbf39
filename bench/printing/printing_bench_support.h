#pragma once

// What the printing benches share: the one application object, the wait
// for a loopback printer's job, and the bare socket write they are timed
// beside.

#include <chrono>
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QCoreApplication>

namespace test_support {
class LoopbackPrinter;
}

namespace bench {

/// Made on first use and never destroyed, as Qt allows only one.
QCoreApplication& application();

/// Until `printer` has read connection `connection` to its end and seen it
/// closed.
bool delivered(const test_support::LoopbackPrinter& printer, std::size_t connection,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));

/// A bare socket's connect, write and close of `bytes` to 127.0.0.1:`port`;
/// false when it did not close within `timeout`.
bool sendOverBareSocket(uint16_t port, const QByteArray& bytes,
                        std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace bench
