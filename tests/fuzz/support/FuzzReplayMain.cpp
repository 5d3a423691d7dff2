// Replays a fuzz target's corpus in the normal test run: every file as it is,
// prefixes of it cut short, and byte mutations from a fixed generator, so the
// run is the same every time. Arguments: files or folders (read recursively).
// KELM_FUZZ_MUTATIONS sets the mutations per file (default 64) and
// KELM_FUZZ_PREFIXES the most prefixes per file (default 256): targets whose
// every run talks over loopback keep their replay fast with fewer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

// Most prefixes tried per file: every length for small inputs, evenly spread
// lengths for large ones, so a big corpus file stays cheap.
constexpr size_t kMaxPrefixes = 256;

struct XorShift {
  uint64_t state;
  uint64_t next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
};

void run(const std::vector<uint8_t>& input) {
  // A heap copy of exactly the input's size, so ASan sees any read past it.
  std::vector<uint8_t> copy(input);
  LLVMFuzzerTestOneInput(copy.empty() ? nullptr : copy.data(), copy.size());
}

void replayOne(const std::vector<uint8_t>& input, int mutations, size_t prefixes, uint64_t salt) {
  run(input);
  const size_t n = input.size();
  const size_t step = std::max<size_t>(1, n / std::max<size_t>(1, prefixes));
  for (size_t len = 0; len < n; len += step) run(std::vector<uint8_t>(input.begin(), input.begin() + len));

  XorShift rng{0x9E3779B97F4A7C15ull ^ salt ^ (n * 0x100000001B3ull)};
  for (int m = 0; m < mutations && n > 0; ++m) {
    std::vector<uint8_t> mutated(input);
    const int edits = 1 + static_cast<int>(rng.next() % 4);
    for (int e = 0; e < edits; ++e) {
      const size_t pos = rng.next() % mutated.size();
      switch (rng.next() % 4) {
        case 0: mutated[pos] = static_cast<uint8_t>(rng.next()); break;
        case 1: mutated[pos] ^= static_cast<uint8_t>(1u << (rng.next() % 8)); break;
        case 2: mutated[pos] = (rng.next() & 1) ? 0xFF : 0x00; break;
        default: mutated.resize(pos + 1); break;
      }
      if (mutated.empty()) break;
    }
    run(mutated);
  }
}

bool readFile(const fs::path& path, std::vector<uint8_t>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  int mutations = 64;
  if (const char* env = std::getenv("KELM_FUZZ_MUTATIONS")) mutations = std::max(0, std::atoi(env));
  size_t prefixes = kMaxPrefixes;
  if (const char* env = std::getenv("KELM_FUZZ_PREFIXES")) prefixes = size_t(std::max(0, std::atoi(env)));

  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    const fs::path arg(argv[i]);
    std::error_code ec;
    if (fs::is_directory(arg, ec)) {
      for (const auto& entry : fs::recursive_directory_iterator(arg, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else if (fs::is_regular_file(arg, ec)) {
      files.push_back(arg);
    } else {
      std::fprintf(stderr, "fuzz replay: no such corpus: %s\n", argv[i]);
      return 2;
    }
  }
  std::sort(files.begin(), files.end());

  // The empty input and a few tiny ones are always tried.
  run({});
  for (int b = 0; b < 256; b += 51) run({static_cast<uint8_t>(b)});

  uint64_t salt = 0;
  for (const auto& file : files) {
    std::vector<uint8_t> input;
    if (!readFile(file, &input)) {
      std::fprintf(stderr, "fuzz replay: cannot read %s\n", file.c_str());
      return 2;
    }
    replayOne(input, mutations, prefixes, ++salt);
  }
  std::printf("fuzz replay: %zu corpus files, %d mutations each, no fault\n", files.size(), mutations);
  return 0;
}
