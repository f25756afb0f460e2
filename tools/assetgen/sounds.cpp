#include "assetgen/sounds.h"

#include <cmath>
#include <functional>

namespace assetgen {

namespace {

// Times of the samples of a sound, seconds.
template <typename Voice>
Sound render(double seconds, Voice voice) {
    Sound sound(seconds);
    for (size_t i = 0; i < sound.size(); ++i) sound.samples[i] = voice(static_cast<double>(i) / soundRate);
    return sound;
}

// A tone of a few partials: amplitudes of the harmonics 1, 2, 3, ...
double partials(double frequency, double t, std::initializer_list<double> amplitudes) {
    double sum = 0.0;
    int harmonic = 0;
    for (double amplitude : amplitudes) {
        ++harmonic;
        sum += amplitude * sine(frequency * harmonic, t, 0.1 * harmonic);
    }
    return sum;
}

// A note of a tuned tone: bright at its start, mellowing as it fades.
Sound note(double frequency, double seconds, double decay, std::initializer_list<double> amplitudes) {
    return render(seconds, [&](double t) {
        const double fade = gate(t, 0.0, seconds, 0.004);
        return fade * attackDecay(t, 0.005, decay) * partials(frequency, t, amplitudes);
    });
}

// A one-pole glide of a sine from one frequency to another over the sound,
// its phase integrated so the glide has no clicks.
Sound glide(double from, double to, double seconds, double decay, double brightness) {
    Sound sound(seconds);
    double phase = 0.0;
    for (size_t i = 0; i < sound.size(); ++i) {
        const double t = static_cast<double>(i) / soundRate;
        const double f = from * std::pow(to / from, t / seconds);
        phase += f / soundRate;
        const double tone = std::sin(2.0 * 3.14159265358979323846 * phase);
        sound.samples[i] = gate(t, 0.0, seconds, 0.004) * attackDecay(t, 0.003, decay) * saturate(tone, brightness);
    }
    return sound;
}

// A struck piece of bamboo: a few damped partials and a sliver of noise.
Sound woodClick(double pitch, double seconds, uint32_t seed) {
    Sound noise = whiteNoise(seconds, seed);
    highPass(noise, 2500.0, Wrap::Once);
    return render(seconds, [&, i = size_t{0}](double t) mutable {
        const double body = 0.9 * sine(pitch, t) * attackDecay(t, 0.0004, 0.022) +
                            0.55 * sine(pitch * 1.58, t, 0.3) * attackDecay(t, 0.0004, 0.012) +
                            0.35 * sine(pitch * 0.47, t, 0.6) * attackDecay(t, 0.0008, 0.035);
        return body + 0.5 * noise.samples[i++] * attackDecay(t, 0.0002, 0.002);
    });
}

// ---- The loops: each a whole number of cycles of every part, filtered round the loop. ----

// A small single-cylinder kart engine: a strong fundamental and falling
// harmonics, a little unevenness between firings, and exhaust grit.
Sound engineLoop() {
    const double f = engineFundamental;
    Sound grit = whiteNoise(1.0, 11);
    bandPass(grit, 700.0, 0.8, Wrap::Loop);
    Sound sound = render(1.0, [&, i = size_t{0}](double t) mutable {
        const double firing = 0.5 + 0.5 * sine(f, t);
        const double tone = partials(f, t, {1.0, 0.42, 0.34, 0.22, 0.15, 0.11, 0.07, 0.05, 0.035, 0.025});
        const double unevenness = 1.0 + 0.12 * sine(f / 4.0, t, 0.25); // every fourth firing a touch stronger
        return saturate(0.55 * tone * unevenness + 0.5 * grit.samples[i++] * firing * firing, 1.4);
    });
    sound.normalise(0.6);
    return sound;
}

// Gravel and grass under the wheels: a low, uneven roar with crunches in it.
Sound rumbleLoop() {
    Sound body = whiteNoise(1.0, 23);
    lowPass(body, 90.0, Wrap::Loop);
    lowPass(body, 160.0, Wrap::Loop);
    Sound crunch = whiteNoise(1.0, 29);
    bandPass(crunch, 900.0, 1.2, Wrap::Loop);
    // Grains of gravel at irregular times, each decaying fast; those near the end ring on past the start.
    Sound grains(1.0);
    Noise when(31);
    for (double start = 0.0; start < 1.0; start += 0.012 + 0.02 * (0.5 + 0.5 * when.next())) {
        const double strength = 0.4 + 0.6 * std::abs(when.next());
        for (size_t i = 0; i < grains.size(); ++i) {
            double t = static_cast<double>(i) / soundRate - start;
            if (t < 0.0) t += 1.0;
            if (t < 0.03) grains.samples[i] += strength * std::exp(-t / 0.006);
        }
    }
    Sound sound = render(1.0, [&, i = size_t{0}](double t) mutable {
        const double wobble = 1.0 + 0.3 * sine(7.0, t) + 0.15 * sine(13.0, t, 0.4);
        const double value = 7.0 * body.samples[i] * wobble + 0.35 * crunch.samples[i] * grains.samples[i];
        ++i;
        return value;
    });
    sound.normalise(0.6);
    return sound;
}

// Air pushed aside by the giant chopsticks: a breathy band of noise that
// swells twice a second, as if the sticks were swinging.
Sound whooshLoop() {
    Sound air = whiteNoise(2.0, 41);
    bandPass(air, 480.0, 1.1, Wrap::Loop);
    lowPass(air, 900.0, Wrap::Loop);
    lowPass(air, 900.0, Wrap::Loop); // dark: big sticks move air, they do not hiss
    Sound low = whiteNoise(2.0, 43);
    lowPass(low, 180.0, Wrap::Loop);
    lowPass(low, 360.0, Wrap::Loop);
    Sound sound = render(2.0, [&, i = size_t{0}](double t) mutable {
        const double swing = 0.55 + 0.45 * std::pow(0.5 + 0.5 * sine(2.0, t, -0.25), 2.0);
        const double value = swing * (air.samples[i] + 2.5 * low.samples[i]);
        ++i;
        return value;
    });
    sound.normalise(0.6);
    return sound;
}

// ---- The race's events. ----

// The two sticks close on the sushi: a sharp double knock of bamboo.
Sound clack() {
    Sound sound(0.16);
    sound.mix(woodClick(2300.0, 0.12, 51), 0.0, 1.0);
    sound.mix(woodClick(2650.0, 0.12, 53), 0.028, 0.65);
    sound.normalise(0.9);
    return sound;
}

// One tap of P: a short, bright pip.
Sound blip() {
    Sound sound = note(1760.0, 0.06, 0.018, {1.0, 0.12, 0.04});
    sound.normalise(0.55);
    return sound;
}

// Pulled back: a quick rising major arpeggio, the last note ringing.
Sound struggleWon() {
    Sound sound(0.6);
    const double notes[] = {523.25, 659.26, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i)
        sound.mix(note(notes[i], i == 3 ? 0.36 : 0.12, i == 3 ? 0.16 : 0.07, {1.0, 0.3, 0.15, 0.05}), 0.075 * i);
    sound.normalise(0.7);
    return sound;
}

// Lost: the sushi slips away, a falling, sagging tone.
Sound struggleLost() {
    Sound sound = glide(392.0, 110.0, 0.7, 0.35, 2.5);
    lowPass(sound, 1800.0, Wrap::Once);
    sound.normalise(0.7);
    return sound;
}

// The race is over: three falling brass-like notes and a low chord that fades.
Sound gameOver() {
    Sound sound(1.5);
    const std::initializer_list<double> brass = {1.0, 0.7, 0.5, 0.35, 0.22, 0.14, 0.09};
    const double melody[] = {392.0, 311.13, 261.63};
    for (int i = 0; i < 3; ++i) sound.mix(note(melody[i], 0.2, 0.25, brass), 0.18 * i, 0.8);
    for (double chord : {130.81, 196.0, 261.63}) sound.mix(note(chord, 0.95, 0.4, brass), 0.54, 0.5);
    lowPass(sound, 2500.0, Wrap::Once);
    sound.normalise(0.8);
    return sound;
}

// A new best: a bright run up and a sparkling bell on top.
Sound newBest() {
    Sound sound(1.0);
    const double run[] = {783.99, 987.77, 1174.66, 1567.98};
    for (int i = 0; i < 4; ++i) sound.mix(note(run[i], 0.1, 0.06, {1.0, 0.25, 0.1}), 0.07 * i, 0.7);
    const Sound bell = render(0.7, [](double t) {
        return attackDecay(t, 0.003, 0.15) * (sine(2093.0, t) + 0.4 * sine(2093.0 * 2.76, t) + 0.6 * sine(1567.98, t));
    });
    sound.mix(bell, 0.28, 0.7);
    sound.mix(note(1318.51, 0.5, 0.2, {1.0, 0.2}), 0.28, 0.5);
    sound.normalise(0.7);
    return sound;
}

// The countdown's tick: a clean, even beep.
Sound countdownBeep() {
    Sound sound = render(0.15, [](double t) { return gate(t, 0.0, 0.15, 0.006) * (sine(880.0, t) + 0.12 * sine(1760.0, t)); });
    sound.normalise(0.6);
    return sound;
}

// GO: the tick an octave up, held longer.
Sound goBeep() {
    Sound sound = render(0.4, [](double t) {
        return gate(t, 0.0, 0.4, 0.006) * attackDecay(t, 0.004, 0.5) * (sine(1760.0, t) + 0.1 * sine(3520.0, t));
    });
    sound.normalise(0.6);
    return sound;
}

// A lap counted: two quick bell-like notes, a fourth apart, rising.
Sound lapChime() {
    Sound sound(0.45);
    for (int i = 0; i < 2; ++i) {
        const double pitch = i == 0 ? 1174.66 : 1567.98;
        sound.mix(render(0.3, [pitch](double t) {
            return attackDecay(t, 0.002, 0.12) * (sine(pitch, t) + 0.3 * sine(pitch * 2.0, t) + 0.15 * sine(pitch * 3.0, t));
        }), 0.09 * i);
    }
    sound.normalise(0.6);
    return sound;
}

// A best lap: a quick major arpeggio up and a held top note.
Sound bestLap() {
    Sound sound(0.8);
    const double run[] = {1046.5, 1318.51, 1567.98, 2093.0};
    for (int i = 0; i < 4; ++i) sound.mix(note(run[i], i == 3 ? 0.4 : 0.08, i == 3 ? 0.2 : 0.05, {1.0, 0.3, 0.1}), 0.06 * i, 0.7);
    sound.normalise(0.65);
    return sound;
}

// ---- The editor. ----

// A tile set down: a soft, woody thock.
Sound place() {
    Sound sound = glide(310.0, 150.0, 0.12, 0.035, 1.2);
    sound.mix(woodClick(1900.0, 0.05, 61), 0.0, 0.25);
    sound.normalise(0.6);
    return sound;
}

// A tile lifted off: a short upward pop.
Sound removeTile() {
    Sound sound = glide(220.0, 520.0, 0.1, 0.03, 1.2);
    sound.normalise(0.55);
    return sound;
}

// Two quick notes, down for undo and up for redo.
Sound twoNotes(double first, double second) {
    Sound sound(0.15);
    sound.mix(note(first, 0.06, 0.03, {1.0, 0.2}), 0.0);
    sound.mix(note(second, 0.08, 0.035, {1.0, 0.2}), 0.055);
    sound.normalise(0.5);
    return sound;
}

// Cannot do that: a low, dull double buzz.
Sound refused() {
    Sound sound = render(0.26, [](double t) {
        const double buzz = saturate(partials(155.56, t, {1.0, 0.0, 0.33, 0.0, 0.2}), 2.0);
        return (gate(t, 0.0, 0.09, 0.006) + gate(t, 0.13, 0.25, 0.006)) * buzz;
    });
    lowPass(sound, 1200.0, Wrap::Once);
    sound.normalise(0.55);
    return sound;
}

struct SoundJob {
    std::string file;
    std::function<Sound()> build;
    bool loop = false;
};

const std::vector<SoundJob>& soundJobs() {
    static const std::vector<SoundJob> jobs = {
        {"engine.wav", engineLoop, true},
        {"rumble.wav", rumbleLoop, true},
        {"whoosh.wav", whooshLoop, true},
        {"clack.wav", clack},
        {"blip.wav", blip},
        {"struggle_won.wav", struggleWon},
        {"struggle_lost.wav", struggleLost},
        {"game_over.wav", gameOver},
        {"new_best.wav", newBest},
        {"countdown.wav", countdownBeep},
        {"go.wav", goBeep},
        {"lap.wav", lapChime},
        {"best_lap.wav", bestLap},
        {"place.wav", place},
        {"remove.wav", removeTile},
        {"undo.wav", [] { return twoNotes(880.0, 659.26); }},
        {"redo.wav", [] { return twoNotes(659.26, 880.0); }},
        {"refused.wav", refused},
    };
    return jobs;
}

}  // namespace

std::vector<std::string> soundFiles() {
    std::vector<std::string> files;
    for (const SoundJob& job : soundJobs()) files.push_back(job.file);
    return files;
}

Sound buildSound(const std::string& soundFile) {
    for (const SoundJob& job : soundJobs()) {
        if (job.file != soundFile) continue;
        Sound sound = job.build();
        // A one-shot ends in silence, never cut off in the middle of a ring.
        if (!job.loop) sound.fadeOut(0.02);
        return sound;
    }
    return Sound(0.0);
}

}  // namespace assetgen
