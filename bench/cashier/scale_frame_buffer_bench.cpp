// ScaleFrameBuffer over 1 MB of noise with a frame every kilobyte or so, fed
// in reads of 256 bytes (the most it examines of one read, so every byte is
// looked at), beside a bare scan of the same reads: memchr for "W", then the
// "S", the sign and the six digits. The ratio of the two is the figure.
#include "cashier/features/scale/domain/scale_frame_parser.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kRead = 256;

const std::string& stream() {
  static const std::string bytes = [] {
    std::mt19937 random(11);
    std::string s(1 << 20, '\0');
    for (auto& b : s) b = static_cast<char>(random() & 0xFF);
    for (std::size_t at = 500; at + 9 < s.size(); at += 1021) s.replace(at, 9, "WS+001250");
    return s;
  }();
  return bytes;
}

void BM_ScaleFrameBuffer_MegabyteOfNoise(benchmark::State& state) {
  const std::string_view bytes = stream();
  for (auto _ : state) {
    cashier::ScaleFrameBuffer buffer;
    int64_t sum = 0;
    for (std::size_t at = 0; at < bytes.size(); at += kRead) {
      for (const int64_t grams : buffer.addBytes(bytes.substr(at, kRead))) sum += grams;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ScaleFrameBuffer_MegabyteOfNoise)->Unit(benchmark::kMicrosecond);

bool digits(const char* at) {
  for (int i = 0; i < 6; ++i) {
    if (at[i] < '0' || at[i] > '9') return false;
  }
  return true;
}

void BM_BareMemchrScan(benchmark::State& state) {
  const std::string_view bytes = stream();
  for (auto _ : state) {
    int64_t found = 0;
    for (std::size_t at = 0; at < bytes.size(); at += kRead) {
      const std::string_view read = bytes.substr(at, kRead);
      const char* p = read.data();
      const char* const end = p + read.size();
      while (const auto* w =
                 static_cast<const char*>(std::memchr(p, 'W', static_cast<std::size_t>(end - p)))) {
        if (end - w >= 9 && w[1] == 'S' && (w[2] == '+' || w[2] == '-') && digits(w + 3)) ++found;
        p = w + 1;
      }
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_BareMemchrScan)->Unit(benchmark::kMicrosecond);

}  // namespace
