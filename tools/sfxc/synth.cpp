/*
 * Turns text descriptions into mono float samples. A voice is parsed from key=value tokens and
 * then rendered sample by sample through oscillator, low-pass filter and envelope, being added to
 * whatever the buffer already holds. Music goes through the same two steps for its notes and drum
 * hits, placed on a grid of sixteenths, and its overhang is folded back at the end. Parsing
 * problems do not stop the work: they leave a message in the caller's err string, a later one
 * replacing an earlier one, so the caller must check err before using the samples.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace sfxc {

namespace {

// stod skips leading blanks, which the music lines rely on: "tempo 104" arrives here as " 104".
// Text without a number, including an empty value, sets err and yields 0.
double num(const std::string& s, std::string& err) {
  try {
    return std::stod(s);
  } catch (...) {
    err = "not a number: " + s;
    return 0;
  }
}

// The phase counts cycles, and its fraction p is the position within the current one. The
// triangle, for example, runs from -1 at p = 0 to 1 at p = 0.5 and back. The three reference
// parameters are the noise state, which the caller must keep between samples of one voice.
float osc(const std::string& wave, double phase, double duty, unsigned& noise, float& held, double& lastPhase) {
  double p = phase - std::floor(phase);
  if (wave == "sine") return float(std::sin(2 * M_PI * p));
  if (wave == "square") return p < duty ? 0.8f : -0.8f;
  if (wave == "tri") return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
  if (wave == "saw") return float(2 * p - 1) * 0.8f;
  // Noise: a new random value each cycle of the oscillator, so its pitch colours it.
  if (p < lastPhase) {
    // A fall in p means a cycle has ended. At 6000 Hz that happens about every 7 samples, and held
    // repeats in between. The unsigned arithmetic wraps by design, and the 16 bits taken from it
    // map to the range from -1 to just under 1.
    noise = noise * 1664525u + 1013904223u;
    held = float((noise >> 9) & 0xFFFF) / 32768.0f - 1.0f;
  }
  lastPhase = p;
  return held;
}

}  // namespace

Voice parseVoice(const std::string& text, std::string& err) {
  Voice v;
  std::istringstream in(text);
  for (std::string tok; in >> tok;) {
    auto eq = tok.find('=');
    // A token without '=' names the waveform, so "sine f=150" means the same as "wave=sine f=150".
    if (eq == std::string::npos) {
      v.wave = tok;
      continue;
    }
    std::string k = tok.substr(0, eq), val = tok.substr(eq + 1);
    if (k == "wave") v.wave = val;
    else if (k == "f") v.freq = num(val, err);
    else if (k == "to") v.to = num(val, err);
    else if (k == "a") v.attack = num(val, err);
    else if (k == "h") v.hold = num(val, err);
    else if (k == "d") v.decay = num(val, err);
    else if (k == "vol") v.vol = num(val, err);
    else if (k == "at") v.at = num(val, err);
    else if (k == "duty") v.duty = num(val, err);
    else if (k == "vib") v.vib = num(val, err);
    else if (k == "vibf") v.vibHz = num(val, err);
    else if (k == "lp") v.lowpass = num(val, err);
    else if (k == "arpms") v.arpMs = num(val, err);
    else if (k == "seed") v.seed = unsigned(num(val, err));
    else if (k == "arp") {
      std::stringstream ss(val);
      for (std::string s; std::getline(ss, s, ',');) v.arp.push_back(num(s, err));
    } else
      err = "unknown voice key: " + k;
  }
  static const char* waves[] = {"sine", "square", "tri", "saw", "noise"};
  // Checked here because osc treats any name it does not recognise as noise.
  if (std::find(std::begin(waves), std::end(waves), v.wave) == std::end(waves)) err = "unknown wave: " + v.wave;
  return v;
}

void render(const Voice& v, Pcm& out) {
  const double total = v.attack + v.hold + v.decay;
  const size_t start = size_t(v.at * kRate / 1000), n = size_t(total * kRate / 1000);
  // Grows the buffer but never shrinks it, so voices can be added in any order. With the default 2
  // + 0 + 120 ms, n is 5380 samples.
  if (out.size() < start + n) out.resize(start + n, 0.0f);
  double phase = 0, lastPhase = 0;
  // The noise depends on nothing but the seed, so the same text renders the same samples again, as
  // the comparison with existing files requires.
  unsigned noise = v.seed * 2654435761u + 17;
  float held = 0, lp = 0;
  // Share of the distance to the new sample that the filter covers per step: about 0.51 for a 5000
  // Hz cut-off. At 1 the output follows the input, so the filter has no effect.
  double alpha = v.lowpass > 0 ? 1 - std::exp(-2 * M_PI * v.lowpass / kRate) : 1;
  for (size_t i = 0; i < n; ++i) {
    double tms = i * 1000.0 / kRate, t = tms / std::max(1.0, total);
    double f = v.freq;
    // Equal times give equal frequency ratios: a slide from 150 to 40 Hz passes about 77 Hz
    // halfway, not 95.
    if (v.to > 0) f = v.freq * std::pow(v.to / v.freq, t);  // exponential slide reads as a smooth sweep
    // With steps 0,4,7 at 60 ms each, time 130 ms falls in slot 2, raising the pitch 7 semitones;
    // after 180 ms the cycle restarts.
    if (!v.arp.empty()) f *= std::pow(2.0, v.arp[size_t(tms / v.arpMs) % v.arp.size()] / 12.0);
    if (v.vib > 0) f *= std::pow(2.0, v.vib * std::sin(2 * M_PI * v.vibHz * tms / 1000) / 12.0);
    // Adding up the phase, instead of multiplying frequency by time, keeps the wave continuous
    // while slides, arpeggios and vibrato change the pitch.
    phase += f / kRate;
    float s = osc(v.wave, phase, v.duty, noise, held, lastPhase);
    lp += float(alpha) * (s - lp);
    double env;
    if (tms < v.attack)
      env = tms / std::max(0.001, v.attack);
    else if (tms < v.attack + v.hold)
      env = 1;
    else {
      // d runs from 0 towards 1 over the decay; halfway through, the level is already down to
      // about 0.22.
      double d = (tms - v.attack - v.hold) / std::max(1.0, v.decay);
      env = std::pow(1 - d, 2.2);  // a curved fall sounds natural and ends at exact zero
    }
    out[start + i] += float(lp * env * v.vol);
  }
}

// Only lowers the level: a loudest sample of 1.6 with peak 0.8 halves everything, while quieter or
// silent buffers stay as they are.
void normalise(Pcm& pcm, float peak) {
  float m = 0;
  for (float s : pcm) m = std::max(m, std::fabs(s));
  if (m > peak && m > 0)
    for (float& s : pcm) s *= peak / m;
}

// Music text:
//   tempo 104            beats per minute (a sixteenth is a quarter beat)
//   bars 8               loop length in 4/4 bars
//   voice NAME <voice parameters without f>    (d, a, h in ms)
//   NAME: C4:2 E4:2 -:4 ...   notes with lengths in sixteenths ('-' rests), repeated to fill the loop
//   drums: k . h . s . h .    one token per sixteenth: k kick, s snare, h hat, o open hat
Pcm renderMusic(const std::string& text, std::string& err) {
  double tempo = 100;
  int bars = 8;
  std::map<std::string, std::string> voices;
  std::vector<std::pair<std::string, std::string>> parts;
  // A line ending in a backslash goes on in the next one.
  std::string joined;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n') {
      // The space keeps the last token of one line from merging with the first of the next.
      joined += ' ';
      ++i;
    } else {
      joined += text[i];
    }
  }
  std::istringstream in(joined);
  for (std::string line; std::getline(in, line);) {
    if (auto h = line.find('#'); h != std::string::npos) line = line.substr(0, h);
    std::istringstream ls(line);
    std::string head;
    if (!(ls >> head)) continue;
    std::string rest;
    std::getline(ls, rest);
    if (head == "tempo")
      tempo = num(rest, err);
    else if (head == "bars")
      bars = int(num(rest, err));
    else if (head == "voice") {
      std::istringstream vs(rest);
      std::string name;
      vs >> name;
      std::string params;
      std::getline(vs, params);
      // Kept as text and parsed afresh for each note. Since notes are rendered after the whole
      // text is read, a voice line may follow the part that uses it; a repeated name replaces the
      // earlier parameters.
      voices[name] = params;
    } else if (head.back() == ':')
      parts.emplace_back(head.substr(0, head.size() - 1), rest);
    else
      err = "unknown music line: " + head;
  }
  // At tempo 100 a sixteenth lasts 150 ms, so 8 bars are 128 steps, 19200 ms or 846720 samples.
  const double sixteenth = 60000.0 / tempo / 4;
  const int steps = bars * 16;
  const double loopMs = steps * sixteenth;
  Pcm out(size_t(loopMs * kRate / 1000), 0.0f);
  static const std::map<char, int> semis = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  unsigned seed = 1;
  for (auto& [name, seq] : parts) {
    std::istringstream ts(seq);
    std::vector<std::string> toks;
    for (std::string t; ts >> t;) toks.push_back(t);
    // Both branches below take a remainder by the token count, so it must not be zero.
    if (toks.empty()) continue;
    if (name == "drums") {
      for (int s = 0; s < steps; ++s) {
        char c = toks[size_t(s) % toks.size()][0];
        Voice v;
        v.at = s * sixteenth;
        v.seed = ++seed;
        if (c == 'k') v = parseVoice("sine f=150 to=40 a=1 d=160 vol=0.55", err);
        else if (c == 's') v = parseVoice("noise f=6000 a=1 d=110 vol=0.22 lp=5000", err);
        else if (c == 'h') v = parseVoice("noise f=12000 a=1 d=35 vol=0.07", err);
        else if (c == 'o') v = parseVoice("noise f=12000 a=1 d=120 vol=0.06", err);
        else continue;
        // parseVoice returned a voice with start 0 and seed 1, so both are set after it. A fresh
        // seed gives each hit its own noise.
        v.at = s * sixteenth;
        v.seed = ++seed;
        render(v, out);
      }
      continue;
    }
    auto vit = voices.find(name);
    if (vit == voices.end()) {
      err = "no voice named " + name;
      continue;
    }
    int step = 0;
    // The sequence restarts until the loop is full. The last note may begin inside the loop and
    // end beyond it.
    for (size_t i = 0; step < steps; i = (i + 1) % toks.size()) {
      const std::string& t = toks[i];
      auto colon = t.find(':');
      int len = colon == std::string::npos ? 1 : int(num(t.substr(colon + 1), err));
      // Besides reporting the mistake, this guarantees that step advances; a length of 0 could
      // otherwise repeat forever.
      if (len <= 0) {
        err = "bad note length: " + t;
        break;
      }
      std::string note = t.substr(0, colon);
      if (note != "-" && !note.empty()) {
        auto it = semis.find(note[0]);
        if (it == semis.end()) {
          err = "bad note: " + t;
          break;
        }
        int semi = it->second;
        size_t p = 1;
        if (p < note.size() && note[p] == '#') ++semi, ++p;
        if (p < note.size() && note[p] == 'b') --semi, ++p;
        int octave = p < note.size() ? note[p] - '0' : 4;
        // Counts semitones from A4 at 440 Hz. C4 lies 9 below, about 261.6 Hz; Bb3 is 10 - 9 - 12
        // = -11, about 233.1 Hz. Without an octave digit, 4 applies.
        double freq = 440.0 * std::pow(2.0, (semi - 9 + (octave - 4) * 12) / 12.0);
        Voice v = parseVoice(vit->second, err);
        v.freq = freq;
        v.at = step * sixteenth;
        // Attack and hold together fill 85% of the note, and the decay follows. Two sixteenths at
        // tempo 100 last 300 ms, so a 2 ms attack leaves 253 ms of hold. Any f, at, h or seed in
        // the voice line is overridden here.
        v.hold = std::max(0.0, len * sixteenth * 0.85 - v.attack);
        v.seed = ++seed;
        render(v, out);
      }
      step += len;
    }
  }
  // Fold the tail that rings past the loop's end back onto its start: a seamless loop.
  size_t loopLen = size_t(loopMs * kRate / 1000);
  // In a loop of 846720 samples, sample 846820 is added to sample 100. The remainder also handles
  // a tail longer than the loop itself, which wraps around more than once.
  for (size_t i = loopLen; i < out.size(); ++i) out[i % loopLen] += out[i];
  out.resize(loopLen);
  return out;
}

}  // namespace sfxc
