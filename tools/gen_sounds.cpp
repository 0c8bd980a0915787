// Writes the game's sound clips as 16-bit mono WAV files, synthesised from noise, envelopes,
// filters and oscillators, so the repository holds no recorded audio. Also writes clips.txt,
// one "name seconds loop" line per clip, the lengths the build promises.
//
// Usage: gen_sounds OUTPUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kFadeOutSeconds = 0.01;  // ends one-shots at silence, without a click

using Samples = std::vector<double>;

double Seconds(size_t i) { return static_cast<double>(i) / kSampleRate; }
double NoteHz(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }
double Decay(double t, double tauSeconds) { return t < 0 ? 0 : std::exp(-t / tauSeconds); }
// Rises linearly over attackSeconds, then decays.
double Pluck(double t, double attackSeconds, double tauSeconds) {
    if (t < 0) return 0;
    if (t < attackSeconds) return t / attackSeconds;
    return Decay(t - attackSeconds, tauSeconds);
}

// Deterministic white noise in [-1, 1], so every build writes the same files.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / 2147483647.5 - 1.0;
    }

private:
    uint32_t state_;
};

// One-pole low-pass; its complement is the high-pass.
class LowPass {
public:
    explicit LowPass(double cutoffHz) { SetCutoff(cutoffHz); }
    void SetCutoff(double cutoffHz) { a_ = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kSampleRate); }
    double operator()(double x) { return y_ += a_ * (x - y_); }

private:
    double a_ = 0;
    double y_ = 0;
};

class HighPass {
public:
    explicit HighPass(double cutoffHz) : low_(cutoffHz) {}
    double operator()(double x) { return x - low_(x); }

private:
    LowPass low_;
};

// Two-pole band-pass resonator: rings at its centre frequency for about decaySeconds.
class Resonator {
public:
    Resonator(double centreHz, double decaySeconds) {
        radius_ = std::exp(-1.0 / (decaySeconds * kSampleRate));
        feedback_ = 2 * radius_ * std::cos(2 * kPi * centreHz / kSampleRate);
    }
    double operator()(double x) {
        double y = (1 - radius_) * x + feedback_ * y1_ - radius_ * radius_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double radius_ = 0;
    double feedback_ = 0;
    double y1_ = 0, y2_ = 0;
};

// A sine whose frequency may change every sample.
class Oscillator {
public:
    double operator()(double hz) {
        double value = std::sin(phase_);
        phase_ += 2.0 * kPi * hz / kSampleRate;
        return value;
    }

private:
    double phase_ = 0;
};

// A few harmonics falling off as 1/k: a buzzy, throat-like tone.
double Harmonics(double phase) {
    double value = 0;
    for (int k = 1; k <= 6; ++k) value += std::sin(k * phase) / k;
    return value;
}

// Harmonics at a frequency that may change every sample.
class Voice {
public:
    double operator()(double hz) {
        double value = Harmonics(phase_);
        phase_ += 2.0 * kPi * hz / kSampleRate;
        return value;
    }

private:
    double phase_ = 0;
};

// A gunshot: a noise crack, a falling low boom and a darker noise tail.
void Shot(Samples& out, Noise& noise, double crackTau, double boomHz, double boomTau, double tailTau) {
    LowPass tailFilter(900);
    LowPass crackFilter(6000);
    Oscillator boom;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double n = noise.Next();
        out[i] = crackFilter(n) * Decay(t, crackTau) +
                 0.9 * boom(boomHz * (1.0 + 1.5 * Decay(t, 0.012))) * Decay(t, boomTau) +
                 1.6 * tailFilter(n) * Decay(t, tailTau);
    }
}

// A small metallic click at t0: a sharp noise tick and a short ring.
void AddClick(Samples& out, Noise& noise, double t0, double gain, double ringHz) {
    HighPass tick(2500);
    Oscillator ring;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i) - t0;
        if (t < 0) continue;
        out[i] += gain * (tick(noise.Next()) * Decay(t, 0.004) + 0.5 * ring(ringHz) * Decay(t, 0.012));
    }
}

void Footstep(Samples& out, Noise& noise) {
    LowPass body(380);
    HighPass grit(3000);
    Oscillator thump;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double n = noise.Next();
        out[i] = 2.5 * body(n) * Pluck(t, 0.004, 0.035) + 0.6 * thump(75) * Pluck(t, 0.003, 0.04) +
                 0.25 * grit(n) * Decay(t - 0.01, 0.015);
    }
}

void Reload(Samples& out, Noise& noise) {
    LowPass slide(1800);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double window = (t > 0.18 && t < 0.45) ? std::sin(kPi * (t - 0.18) / 0.27) : 0;
        out[i] = 0.35 * slide(noise.Next()) * window;
    }
    AddClick(out, noise, 0.06, 0.8, 2900);
    AddClick(out, noise, 0.55, 1.0, 2300);
    AddClick(out, noise, 0.62, 0.7, 3400);
}

// One shell pushed into a tube magazine: a scrape, then the latch.
void ShellLoad(Samples& out, Noise& noise) {
    LowPass scrape(2400);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double window = (t > 0.05 && t < 0.2) ? std::sin(kPi * (t - 0.05) / 0.15) : 0;
        out[i] = 0.4 * scrape(noise.Next()) * window;
    }
    AddClick(out, noise, 0.04, 0.6, 2100);
    AddClick(out, noise, 0.22, 1.0, 1600);
}

void EmptyClick(Samples& out, Noise& noise) {
    AddClick(out, noise, 0.002, 1.0, 3600);
    AddClick(out, noise, 0.02, 0.4, 1800);
}

void BatSwing(Samples& out, Noise& noise) {
    LowPass whoosh(300);
    double length = Seconds(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double shape = std::sin(kPi * t / length);
        whoosh.SetCutoff(250 + 1600 * shape * shape);
        out[i] = whoosh(noise.Next()) * shape * shape;
    }
}

void BatHit(Samples& out, Noise& noise) {
    LowPass body(700);
    Oscillator thud;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double n = noise.Next();
        out[i] = thud(95 * (1.0 + Decay(t, 0.02))) * Decay(t, 0.07) + 1.5 * body(n) * Decay(t, 0.03) +
                 0.5 * n * Decay(t, 0.004);
    }
}

// The enemy kinds' voices: pitch scales every frequency, so a runner shrieks higher and a brute
// rumbles lower than the walker (pitch 1).

// A throat's harmonics, each weighted by how near it lies to the two formants of the vowel and
// kept out of the register below kVoiceFloorHz, where the shots' boom lives: the moan reads as
// a voice and leaves the low end to the guns.
std::vector<double> VowelHarmonics(double baseHz, double formantScale) {
    constexpr double kVoiceFloorHz = 280;
    constexpr double kHighestHz = 4500;
    struct Formant {
        double hz, widthHz, gain;
    };
    const Formant formants[] = {{620 * formantScale, 170 * formantScale, 1.0},
                                {1300 * formantScale, 260 * formantScale, 0.55}};
    std::vector<double> amplitudes;
    for (int k = 1; k * baseHz < kHighestHz; ++k) {
        double hz = k * baseHz;
        double weight = 0.04;
        for (const Formant& f : formants) weight += f.gain * std::exp(-0.5 * std::pow((hz - f.hz) / f.widthHz, 2));
        amplitudes.push_back(weight * hz * hz / (hz * hz + kVoiceFloorHz * kVoiceFloorHz));
    }
    return amplitudes;
}

// Seamless: the pitch, its vibrato and the swell all complete whole cycles over the clip, so
// the last sample leads straight back into the first.
void EnemyMoan(Samples& out, double pitch) {
    const double length = Seconds(out.size());
    const double baseHz = std::round(220 * pitch) / length;  // 110 Hz over a 2 s loop at pitch 1
    const double vibratoHz = 5 / length;                     // 2.5 Hz
    const double vibratoDepthHz = 6 * pitch;
    const std::vector<double> amplitudes = VowelHarmonics(baseHz, std::sqrt(pitch));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double phase = 2 * kPi * baseHz * t + vibratoDepthHz / vibratoHz * (1 - std::cos(2 * kPi * vibratoHz * t));
        double swell = std::sin(kPi * t / length);
        double value = 0;
        for (size_t k = 0; k < amplitudes.size(); ++k) {
            value += amplitudes[k] * std::sin(static_cast<double>(k + 1) * phase);
        }
        out[i] = value * (0.55 + 0.45 * swell * swell);
    }
}

void EnemyStrike(Samples& out, Noise& noise, double pitch) {
    Voice growl;
    LowPass rasp(1200 * pitch);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double hz = (120 + 110 * Decay(t, 0.08)) * pitch;
        out[i] = growl(hz) * Pluck(t, 0.02, 0.12) * (1.0 + 0.4 * rasp(noise.Next())) +
                 0.6 * rasp(noise.Next()) * Pluck(t, 0.05, 0.1);
    }
}

void EnemyDeath(Samples& out, Noise& noise, double pitch) {
    Voice groan;
    LowPass rasp(900 * pitch);
    double length = Seconds(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double fall = t / length;
        double gurgle = 0.75 + 0.25 * std::sin(2 * kPi * 9 * t);
        double fade = (1 - fall) * (1 - fall);
        out[i] = (groan((140 - 85 * fall) * pitch) + 0.5 * rasp(noise.Next())) * gurgle * fade * Pluck(t, 0.05, 10);
    }
}

void GateHit(Samples& out, Noise& noise) {
    struct Partial {
        double hz, gain, tau;
    };
    const Partial partials[] = {{180, 1.0, 0.22}, {437, 0.6, 0.14}, {811, 0.4, 0.08}, {1290, 0.3, 0.05}};
    LowPass crack(3000);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double value = crack(noise.Next()) * Decay(t, 0.012) * 2;
        for (const Partial& p : partials) value += p.gain * std::sin(2 * kPi * p.hz * t) * Decay(t, p.tau);
        out[i] = value;
    }
}

// A wooden door swinging on a dry hinge: stick-slip ticks rising in rate through the wood's
// resonances, then the soft knock of the door reaching its stop.
void DoorOpen(Samples& out, Noise& noise) {
    Resonator wood(720, 0.03);
    Resonator hinge(1650, 0.015);
    LowPass knockBody(300);
    double length = Seconds(out.size());
    double tickPhase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double swing = std::sin(kPi * std::min(t / (0.8 * length), 1.0));
        tickPhase += (55 + 70 * t / length) * (1 + 0.15 * noise.Next()) / kSampleRate;
        double tick = 0;
        if (tickPhase >= 1) {
            tickPhase -= 1;
            tick = 1;
        }
        double creak = 30 * wood(tick) + 14 * hinge(tick);
        double knock = 3 * knockBody(noise.Next()) * Pluck(t - 0.8 * length, 0.003, 0.04);
        out[i] = creak * swing + knock;
    }
}

// A bullet striking stone or metal: a bright tick and a short, high ring.
void ImpactHard(Samples& out, Noise& noise) {
    HighPass tick(3000);
    const double partials[][2] = {{2150, 1.0}, {3420, 0.6}, {5180, 0.35}};
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double value = 1.2 * tick(noise.Next()) * Decay(t, 0.006);
        for (const auto& p : partials) value += 0.35 * p[1] * std::sin(2 * kPi * p[0] * t) * Decay(t, 0.035);
        out[i] = value;
    }
}

// A bullet striking a body: a dull slap with a wet edge.
void ImpactFlesh(Samples& out, Noise& noise) {
    LowPass body(650);
    Resonator wet(1300, 0.02);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double n = noise.Next();
        out[i] = 2.5 * body(n) * Pluck(t, 0.002, 0.03) + 6 * wet(n) * Pluck(t, 0.004, 0.025);
    }
}

// Two beats, lub then dub, both low and soft; the clip starts and ends in silence, so it loops
// as a steady pulse of 80 beats a minute.
void Heartbeat(Samples& out, Noise&) {
    Oscillator lub, dub;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double first = t - 0.02;
        double second = t - 0.3;
        out[i] = lub(58 * (1 + 0.5 * Decay(first, 0.02))) * Pluck(first, 0.008, 0.06) +
                 0.7 * dub(70 * (1 + 0.5 * Decay(second, 0.02))) * Pluck(second, 0.008, 0.05);
    }
}

void Pickup(Samples& out, Noise&) {
    const double starts[] = {0.0, 0.1};
    const int notes[] = {81, 88};  // A5 then E6: a rising fifth
    for (size_t i = 0; i < out.size(); ++i) {
        double value = 0;
        for (int n = 0; n < 2; ++n) {
            double t = Seconds(i) - starts[n];
            double hz = NoteHz(notes[n]);
            value += (std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t)) * Pluck(t, 0.005, 0.1);
        }
        out[i] = value;
    }
}

void PlayerDamage(Samples& out, Noise& noise) {
    Voice grunt;
    LowPass hit(600);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        out[i] = grunt(110 + 80 * Decay(t, 0.05)) * Pluck(t, 0.01, 0.09) + 1.5 * hit(noise.Next()) * Decay(t, 0.03);
    }
}

// A long falling groan over a heavy thud as the body goes down.
void PlayerDeath(Samples& out, Noise& noise) {
    Voice groan;
    LowPass breath(700);
    LowPass body(250);
    double length = Seconds(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double fall = t / length;
        double fade = (1 - fall) * (1 - fall);
        double thud = 2.0 * body(noise.Next()) * Pluck(t - 0.75, 0.005, 0.08);
        out[i] = (groan(125 - 60 * fall) + 0.4 * breath(noise.Next())) * fade * Pluck(t, 0.03, 10) + thud;
    }
}

// Eight bars of A minor at 150 beats per minute: bass on the beats, an arpeggio in eighths, a
// lead in quarters and a soft kick. Every note ends inside its own slot, so the tune loops
// without a seam.
void MusicTitle(Samples& out, Noise&) {
    constexpr double kEighth = 0.2;
    constexpr int kEighthsPerBar = 8;
    struct Chord {
        int root, third, fifth;
    };
    const Chord chords[8] = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62},
                             {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 56, 59}};
    const int lead[32] = {69, 72, 76, 74, 72, 69, 65, 69, 67, 72, 76, 79, 74, 71, 67, 71,
                          76, 74, 72, 69, 72, 74, 72, 69, 71, 74, 79, 74, 71, 68, 64, -1};
    const int arpeggio[kEighthsPerBar] = {0, 1, 2, 3, 2, 1, 0, 1};  // root, third, fifth, octave

    // A note from start for duration seconds, released to silence before it ends.
    auto note = [&out](double start, double duration, double hz, double gain, double tau, double brightness) {
        size_t first = static_cast<size_t>(std::lround(start * kSampleRate));
        size_t count = static_cast<size_t>(std::lround(duration * kSampleRate));
        for (size_t j = 0; j < count && first + j < out.size(); ++j) {
            double t = Seconds(j);
            double release = std::min(1.0, (duration - t) / 0.02);
            double tone = std::sin(2 * kPi * hz * t) + brightness * std::sin(6 * kPi * hz * t);
            out[first + j] += gain * tone * Pluck(t, 0.005, tau) * release;
        }
    };
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar];
        const int tones[4] = {c.root, c.third, c.fifth, c.root + 12};
        double barStart = bar * kEighthsPerBar * kEighth;
        for (int e = 0; e < kEighthsPerBar; ++e) {
            double start = barStart + e * kEighth;
            note(start, kEighth, NoteHz(tones[arpeggio[e]] + 12), 0.18, 0.12, 0.15);
            if (e % 2 == 0) note(start, 2 * kEighth, NoteHz(c.root - 12), 0.45, 0.25, 0.3);
        }
        for (int q = 0; q < 4; ++q) {
            int pitch = lead[bar * 4 + q];
            if (pitch >= 0) note(barStart + q * 2 * kEighth, 2 * kEighth, NoteHz(pitch), 0.3, 0.3, 0.05);
        }
        for (int beat : {0, 4}) {
            double start = barStart + beat * kEighth;
            size_t first = static_cast<size_t>(std::lround(start * kSampleRate));
            Oscillator kick;
            for (size_t j = 0; j < static_cast<size_t>(0.18 * kSampleRate) && first + j < out.size(); ++j) {
                double t = Seconds(j);
                out[first + j] += 0.5 * kick(50 + 70 * Decay(t, 0.02)) * Pluck(t, 0.002, 0.05) *
                                  std::min(1.0, (0.18 - t) / 0.02);
            }
        }
    }
}

struct SoundDefinition {
    const char* name;
    double seconds;
    bool loop;
    double peak;  // of full scale: sets the loudness of each clip against the others
    std::function<void(Samples&, Noise&)> synthesise;
};

const SoundDefinition kSounds[] = {
    {"footstep", 0.18, false, 0.4, Footstep},
    {"shot_pistol", 0.35, false, 0.85, [](Samples& s, Noise& n) { Shot(s, n, 0.012, 110, 0.05, 0.08); }},
    {"shot_rifle", 0.5, false, 0.9, [](Samples& s, Noise& n) { Shot(s, n, 0.015, 80, 0.07, 0.12); }},
    {"shot_smg", 0.22, false, 0.8, [](Samples& s, Noise& n) { Shot(s, n, 0.008, 140, 0.03, 0.05); }},
    {"shot_shotgun", 0.8, false, 0.95, [](Samples& s, Noise& n) { Shot(s, n, 0.025, 60, 0.1, 0.2); }},
    {"reload", 0.8, false, 0.6, Reload},
    {"empty_click", 0.1, false, 0.5, EmptyClick},
    {"shell_load", 0.35, false, 0.6, ShellLoad},
    {"bat_swing", 0.35, false, 0.5, BatSwing},
    {"bat_hit", 0.3, false, 0.85, BatHit},
    {"enemy_moan", 2.0, true, 0.35, [](Samples& s, Noise&) { EnemyMoan(s, 1.0); }},
    {"enemy_strike", 0.45, false, 0.7, [](Samples& s, Noise& n) { EnemyStrike(s, n, 1.0); }},
    {"enemy_death", 1.3, false, 0.7, [](Samples& s, Noise& n) { EnemyDeath(s, n, 1.0); }},
    {"enemy_hurt", 0.25, false, 0.6, [](Samples& s, Noise& n) { EnemyStrike(s, n, 1.35); }},
    {"enemy_runner_moan", 2.0, true, 0.3, [](Samples& s, Noise&) { EnemyMoan(s, 1.6); }},
    {"enemy_runner_strike", 0.3, false, 0.7, [](Samples& s, Noise& n) { EnemyStrike(s, n, 1.7); }},
    {"enemy_runner_death", 1.0, false, 0.7, [](Samples& s, Noise& n) { EnemyDeath(s, n, 1.6); }},
    {"enemy_runner_hurt", 0.2, false, 0.6, [](Samples& s, Noise& n) { EnemyStrike(s, n, 2.2); }},
    {"enemy_brute_moan", 2.0, true, 0.4, [](Samples& s, Noise&) { EnemyMoan(s, 0.6); }},
    {"enemy_brute_strike", 0.7, false, 0.85, [](Samples& s, Noise& n) { EnemyStrike(s, n, 0.55); }},
    {"enemy_brute_death", 1.8, false, 0.8, [](Samples& s, Noise& n) { EnemyDeath(s, n, 0.6); }},
    {"enemy_brute_hurt", 0.35, false, 0.75, [](Samples& s, Noise& n) { EnemyStrike(s, n, 0.75); }},
    {"gate_hit", 0.5, false, 0.8, GateHit},
    {"door_open", 1.0, false, 0.6, DoorOpen},
    {"impact_hard", 0.25, false, 0.5, ImpactHard},
    {"impact_flesh", 0.2, false, 0.5, ImpactFlesh},
    {"heartbeat", 0.75, true, 0.7, Heartbeat},
    {"pickup", 0.4, false, 0.6, Pickup},
    {"player_damage", 0.35, false, 0.7, PlayerDamage},
    {"player_death", 1.2, false, 0.75, PlayerDeath},
    {"music_title", 12.8, true, 0.6, MusicTitle},
};

uint32_t Seed(const std::string& name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

std::vector<int16_t> Render(const SoundDefinition& sound) {
    Samples samples(static_cast<size_t>(std::lround(sound.seconds * kSampleRate)), 0.0);
    Noise noise(Seed(sound.name));
    sound.synthesise(samples, noise);
    if (!sound.loop) {
        size_t fade = static_cast<size_t>(kFadeOutSeconds * kSampleRate);
        for (size_t j = 0; j < fade && j < samples.size(); ++j)
            samples[samples.size() - 1 - j] *= static_cast<double>(j) / fade;
    }
    double peak = 0;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    double gain = peak > 0 ? sound.peak / peak : 0;
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i] * gain, -1.0, 1.0) * 32767));
    }
    return pcm;
}

void PutLittleEndian(std::ofstream& file, uint32_t value, int bytes) {
    for (int b = 0; b < bytes; ++b) file.put(static_cast<char>((value >> (8 * b)) & 0xff));
}

bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& pcm) {
    std::ofstream file(path, std::ios::binary);
    uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    file.write("RIFF", 4);
    PutLittleEndian(file, 36 + dataBytes, 4);
    file.write("WAVEfmt ", 8);
    PutLittleEndian(file, 16, 4);  // fmt chunk size
    PutLittleEndian(file, 1, 2);   // PCM
    PutLittleEndian(file, 1, 2);   // mono
    PutLittleEndian(file, kSampleRate, 4);
    PutLittleEndian(file, kSampleRate * 2, 4);  // bytes per second
    PutLittleEndian(file, 2, 2);                // bytes per frame
    PutLittleEndian(file, 16, 2);               // bits per sample
    file.write("data", 4);
    PutLittleEndian(file, dataBytes, 4);
    for (int16_t s : pcm) PutLittleEndian(file, static_cast<uint16_t>(s), 2);
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_sounds OUTPUT_DIR\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "gen_sounds: cannot create %s: %s\n", dir.c_str(), error.message().c_str());
        return 1;
    }
    std::ofstream manifest(dir / "clips.txt");
    for (const SoundDefinition& sound : kSounds) {
        std::filesystem::path path = dir / (std::string(sound.name) + ".wav");
        if (!WriteWav(path, Render(sound))) {
            std::fprintf(stderr, "gen_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
        manifest << sound.name << ' ' << sound.seconds << ' ' << (sound.loop ? 1 : 0) << '\n';
    }
    if (!manifest) {
        std::fprintf(stderr, "gen_sounds: cannot write %s\n", (dir / "clips.txt").c_str());
        return 1;
    }
    return 0;
}
