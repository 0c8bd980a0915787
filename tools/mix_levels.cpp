// Measures a raw interleaved stereo recording of the game's mixed output, as SDL's disk audio
// driver writes it, and prints one JSON object: how long it is, the share of samples at full
// scale, peak and RMS levels (of full scale), each channel's RMS, and the share of the energy
// above 2 kHz, where the shots' crack lives.
//
// Usage: mix_levels FILE [--format f32|s16] [--rate HZ]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHighBandHz = 2000;
// 16-bit full scale; a float sample this loud would be clipped once converted to 16 bits.
constexpr double kFullScale = 32767.0 / 32768.0;

// A second-order Butterworth high-pass.
class HighPass {
public:
    HighPass(double cutoffHz, double rate) {
        double w = 2 * kPi * cutoffHz / rate;
        double alpha = std::sin(w) / std::sqrt(2.0);
        double a0 = 1 + alpha;
        b0_ = (1 + std::cos(w)) / 2 / a0;
        b1_ = -(1 + std::cos(w)) / a0;
        b2_ = b0_;
        a1_ = -2 * std::cos(w) / a0;
        a2_ = (1 - alpha) / a0;
    }
    double operator()(double x) {
        double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

bool ReadSamples(const char* path, bool floatFormat, std::vector<double>& samples) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    size_t width = floatFormat ? sizeof(float) : sizeof(int16_t);
    samples.resize(bytes.size() / width);
    for (size_t i = 0; i < samples.size(); ++i) {
        if (floatFormat) {
            float value;
            std::memcpy(&value, &bytes[i * width], width);
            samples[i] = value;
        } else {
            int16_t value;
            std::memcpy(&value, &bytes[i * width], width);
            samples[i] = value / 32768.0;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mix_levels FILE [--format f32|s16] [--rate HZ]\n");
        return 2;
    }
    const char* path = argv[1];
    std::string format = "f32";
    double rate = 44100;
    for (int i = 2; i < argc; ++i) {
        std::string option = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "mix_levels: %s needs a value\n", option.c_str());
            return 2;
        }
        std::string value = argv[++i];
        if (option == "--format" && (value == "f32" || value == "s16")) {
            format = value;
        } else if (option == "--rate" && std::atof(value.c_str()) > 0) {
            rate = std::atof(value.c_str());
        } else {
            std::fprintf(stderr, "mix_levels: bad option %s %s (--format f32|s16, --rate HZ)\n", option.c_str(),
                         value.c_str());
            return 2;
        }
    }
    std::vector<double> samples;
    if (!ReadSamples(path, format == "f32", samples)) {
        std::fprintf(stderr, "mix_levels: cannot read %s\n", path);
        return 1;
    }
    size_t frames = samples.size() / 2;
    if (frames == 0) {
        std::fprintf(stderr, "mix_levels: %s holds no samples\n", path);
        return 1;
    }
    double peak = 0, energy[2] = {0, 0}, highEnergy = 0;
    size_t fullScale = 0;
    HighPass high[2] = {HighPass(kHighBandHz, rate), HighPass(kHighBandHz, rate)};
    for (size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < 2; ++c) {
            double s = samples[2 * f + c];
            peak = std::max(peak, std::abs(s));
            fullScale += std::abs(s) >= kFullScale;
            energy[c] += s * s;
            double h = high[c](s);
            highEnergy += h * h;
        }
    }
    double total = energy[0] + energy[1];
    std::printf(
        "{\"seconds\": %.2f, \"full_scale_percent\": %.4f, \"peak\": %.4f, \"rms\": %.4f, \"rms_left\": %.4f, "
        "\"rms_right\": %.4f, \"high_band_percent\": %.3f}\n",
        frames / rate, 100.0 * fullScale / (2.0 * frames), peak, std::sqrt(total / (2.0 * frames)),
        std::sqrt(energy[0] / frames), std::sqrt(energy[1] / frames), total > 0 ? 100.0 * highEnergy / total : 0.0);
    return 0;
}
