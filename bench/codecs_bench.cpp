// Throughput of the LZW and run-length codecs on a packed 16-colour picture and on RGB data.
#include <benchmark/benchmark.h>

#include <functional>
#include <optional>

#include "bench_inputs.h"
#include "tools/lzw.h"
#include "tools/run_length.h"

namespace {

using Input = const Bytes& (*)();

// The codecs keep their input unchanged unless it holds whole units, so each gets whole units.
Bytes wholeUnits(const Bytes& data, std::size_t unitBytes) {
    // Truncates to a multiple of unitBytes. With 3-byte units the 512,000-byte picture keeps
    // 511,998 bytes, while the 4,194,300-byte gradient keeps every byte for each unit size.
    return Bytes(data.begin(),
                 data.begin() + static_cast<std::ptrdiff_t>(data.size() / unitBytes * unitBytes));
}

void lzwCompress(benchmark::State& state, Input input) {
    const Bytes& data = input();
    // Holds the size from the last iteration only; every iteration compresses the same input, so
    // that size is enough for the ratio below.
    std::size_t compressedBytes = 0;
    for (auto _ : state) {
        const Bytes stream = compressLzw(data);
        compressedBytes = stream.size();
        benchmark::DoNotOptimize(stream.data());
    }
    // Throughput counts input bytes, not compressed bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
    // The ratio is compressed size over input size, so a value below 1 means the codec shrank the
    // data.
    state.counters["ratio"] = static_cast<double>(compressedBytes) / static_cast<double>(data.size());
}

void lzwDecompress(benchmark::State& state, Input input) {
    const Bytes& data = input();
    // Compressed once outside the timed loop, so only decoding is measured.
    const Bytes stream = compressLzw(data);
    for (auto _ : state) {
        const Bytes decoded = decompressLzw(stream);
        // Only the length is checked, not the bytes.
        if (decoded.size() != data.size()) state.SkipWithError("round trip failed");
        benchmark::DoNotOptimize(decoded.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

void runLengthEncode(benchmark::State& state, Input input, Bytes (*encode)(const Bytes&), int unitBytes) {
    // Kept by value because wholeUnits returns a new buffer.
    const Bytes data = wholeUnits(input(), static_cast<std::size_t>(unitBytes));
    std::size_t encodedBytes = 0;
    for (auto _ : state) {
        const Bytes encoded = encode(data);
        encodedBytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
    state.counters["ratio"] = static_cast<double>(encodedBytes) / static_cast<double>(data.size());
}

void runLengthDecode(benchmark::State& state, Input input, Bytes (*encode)(const Bytes&), int unitBytes) {
    const Bytes data = wholeUnits(input(), static_cast<std::size_t>(unitBytes));
    // Encoded once, outside the timing, with the encoder whose unit size matches unitBytes.
    const Bytes encoded = encode(data);
    for (auto _ : state) {
        // The decoder is given the unit size and the expected length; an empty result marks the
        // benchmark as failed.
        const std::optional<Bytes> decoded = decodeRunLength(encoded, unitBytes, data.size());
        if (!decoded) state.SkipWithError("round trip failed");
        benchmark::DoNotOptimize(decoded->data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

// Each capture passes its input function as an extra argument to the benchmark function; the
// run-length captures also pass the encoder and its unit size.
BENCHMARK_CAPTURE(lzwCompress, picture, packedPictureInput)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lzwCompress, gradient, rgbGradientInput)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lzwDecompress, picture, packedPictureInput)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lzwDecompress, gradient, rgbGradientInput)->Unit(benchmark::kMillisecond);

// Each encoder is paired with the unit size its name carries: 8 bits with 1 byte, up to 32 bits
// with 4.
BENCHMARK_CAPTURE(runLengthEncode, binary8torle_picture, packedPictureInput, binary8torle, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runLengthEncode, binary16torle_picture, packedPictureInput, binary16torle, 2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runLengthEncode, binary24torle_picture, packedPictureInput, binary24torle, 3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runLengthEncode, binary32torle_picture, packedPictureInput, binary32torle, 4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runLengthEncode, binary8torle_gradient, rgbGradientInput, binary8torle, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runLengthEncode, binary16torle_gradient, rgbGradientInput, binary16torle, 2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runLengthEncode, binary24torle_gradient, rgbGradientInput, binary24torle, 3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runLengthEncode, binary32torle_gradient, rgbGradientInput, binary32torle, 4)
    ->Unit(benchmark::kMillisecond);

// Decoding is measured for two pairs only: 1-byte units on the picture and 3-byte units on the
// gradient.
BENCHMARK_CAPTURE(runLengthDecode, unit1_picture, packedPictureInput, binary8torle, 1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runLengthDecode, unit3_gradient, rgbGradientInput, binary24torle, 3)
    ->Unit(benchmark::kMillisecond);

} // namespace
