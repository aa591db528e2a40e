// The composer: chords become bass lines, arpeggios, pads and drum patterns; a seeded
// generator writes the tunes (a hook, its repeat against the next chords, an answer and a
// closing repeat); then every note is played and mixed with a room.
#include "Composer.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>

#include "Measure.h"

namespace music {
namespace {

// A small fixed generator: the same seed writes the same tune on every build.
class Dice {
 public:
  explicit Dice(uint32_t seed) : s_(seed * 747796405u + 2891336453u) {}
  uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  double Unit() { return (Next() >> 8) / 16777216.0; }  // 0 .. 1
  int Pick(const std::vector<double>& weights) {
    double sum = 0;
    for (double w : weights) sum += w;
    double r = Unit() * sum;
    for (size_t i = 0; i < weights.size(); ++i) {
      if (r < weights[i]) return static_cast<int>(i);
      r -= weights[i];
    }
    return static_cast<int>(weights.size()) - 1;
  }

 private:
  uint32_t s_;
};

struct Chord {
  int root = 0;  // pitch class
  std::vector<int> tones;  // pitch classes, root first
};

Chord ParseChord(const std::string& name) {
  static const int kLetter[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  Chord c;
  size_t at = 0;
  c.root = kLetter[name[at++] - 'A'];
  if (at < name.size() && name[at] == '#') c.root = (c.root + 1) % 12, ++at;
  if (at < name.size() && name[at] == 'b') c.root = (c.root + 11) % 12, ++at;
  const std::string rest = name.substr(at);
  int third = 4, fifth = 7, seventh = -1;
  if (rest.rfind("maj7", 0) == 0) {
    seventh = 11;
  } else if (rest.rfind("m", 0) == 0) {
    third = 3;
    if (rest.find('7') != std::string::npos) seventh = 10;
  } else if (rest.rfind("sus", 0) == 0) {
    third = 5;
  } else if (rest.find('7') != std::string::npos) {
    seventh = 10;
  }
  c.tones = {c.root, (c.root + third) % 12, (c.root + fifth) % 12};
  if (seventh >= 0) c.tones.push_back((c.root + seventh) % 12);
  return c;
}

bool HasPc(const std::vector<int>& pcs, int midi) {
  return std::find(pcs.begin(), pcs.end(), ((midi % 12) + 12) % 12) != pcs.end();
}

// The notes a tune may use over CHORD: the key's scale with the chord's own tones, less
// the notes a semitone from a chord tone (they rub against the harmony when held).
std::vector<int> BarScale(int key, bool minor, const Chord& chord) {
  static const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
  static const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
  std::set<int> pcs;
  for (int i = 0; i < 7; ++i) pcs.insert((key + (minor ? kMinor[i] : kMajor[i])) % 12);
  for (int t : chord.tones) pcs.insert(t);
  std::vector<int> out;
  for (int pc : pcs) {
    bool tone = HasPc(chord.tones, pc);
    bool rubs = HasPc(chord.tones, pc + 1) || HasPc(chord.tones, pc + 11);
    if (tone || !rubs) out.push_back(pc);
  }
  return out;
}

// MIDI moved by STEPS notes of the scale PCS (from a note that may lie outside it).
int Step(int midi, int steps, const std::vector<int>& pcs) {
  int m = midi;
  if (steps == 0) {
    while (!HasPc(pcs, m)) --m;
    return m;
  }
  const int dir = steps > 0 ? 1 : -1;
  for (int n = 0; n < std::abs(steps);) {
    m += dir;
    if (HasPc(pcs, m)) ++n;
  }
  return m;
}

// The chord tone nearest MIDI (ties go in direction DIR).
int NearestTone(int midi, const Chord& chord, int dir) {
  for (int d = 0; d < 12; ++d) {
    const int a = midi + (dir >= 0 ? d : -d), b = midi - (dir >= 0 ? d : -d);
    if (HasPc(chord.tones, a)) return a;
    if (HasPc(chord.tones, b)) return b;
  }
  return midi;
}

// N chord tones in a row, kept near CENTRE: the voicing of pads and arpeggios.
std::vector<int> Voicing(const Chord& chord, int centre, int n) {
  std::vector<int> all;
  for (int m = centre - 14; m <= centre + 14; ++m)
    if (HasPc(chord.tones, m)) all.push_back(m);
  size_t best = 0;
  double bestDist = 1e9;
  for (size_t i = 0; i + static_cast<size_t>(n) <= all.size(); ++i) {
    double mean = 0;
    for (int k = 0; k < n; ++k) mean += all[i + static_cast<size_t>(k)];
    mean /= n;
    if (std::fabs(mean - centre) < bestDist) bestDist = std::fabs(mean - centre), best = i;
  }
  return std::vector<int>(all.begin() + static_cast<long>(best), all.begin() + static_cast<long>(best) + n);
}

// Two bars of a tune's rhythm: (start, length) in beats.
using Rhythm = std::vector<std::pair<double, double>>;
const std::vector<Rhythm>& Rhythms() {
  static const std::vector<Rhythm> r = {
      {{0, 1}, {1, .5}, {1.5, .5}, {2, 1}, {3, 1}, {4, 1.5}, {5.5, .5}, {6, 2}},
      {{0, .5}, {.5, .5}, {1, 1}, {2, .5}, {2.5, 1.5}, {4, .5}, {4.5, .5}, {5, .5}, {5.5, .5}, {6, 2}},
      {{.5, .5}, {1, .5}, {1.5, 1}, {2.5, .5}, {3, 1}, {4, 1}, {5, 1}, {6, 1.5}, {7.5, .5}},
      {{0, 1.5}, {1.5, .5}, {2, .5}, {2.5, .5}, {3, 1}, {4, .75}, {4.75, .75}, {5.5, .5}, {6, 2}},
      {{0, .5}, {.5, .5}, {1, .5}, {1.5, .5}, {2, .5}, {2.5, .5}, {3, 1}, {4, 2}, {6, 1}, {7, 1}},
      {{0, 2}, {2, 1}, {3, 1}, {4, 3}, {7, 1}},
      {{0, 1}, {1, 1}, {2, 2}, {4, 1.5}, {5.5, .5}, {6, 2}},
      {{0, 3}, {3, 1}, {4, 4}},
  };
  return r;
}

// The melodic steps of one two-bar unit, from its seed.
std::vector<int> Contour(uint32_t seed, size_t notes) {
  Dice dice(seed);
  std::vector<int> steps;
  int drift = 0;
  for (size_t i = 0; i < notes; ++i) {
    // Over the five or six notes a bar's scale keeps, a step is a second or a third; most
    // steps are one note, leaps of two are rarer, and a run one way tends to turn back.
    static const int kStep[] = {-3, -2, -1, 0, 1, 2, 3};
    std::vector<double> w = {0.15, 0.9, 3.0, 0.7, 3.0, 0.9, 0.15};
    if (drift > 2) w[1] += 1.0, w[2] += 1.5;
    if (drift < -2) w[5] += 1.0, w[4] += 1.5;
    const int s = kStep[dice.Pick(w)];
    drift += s;
    steps.push_back(s);
  }
  return steps;
}

class Arranger {
 public:
  explicit Arranger(const Song& song) : song_(song) {}

  std::vector<Event> Arrange() {
    double bar = 0;
    for (size_t i = 0; i < song_.sections.size(); ++i) {
      const Section& s = song_.sections[i];
      for (size_t b = 0; b < s.chords.size(); ++b) {
        const Chord c = ParseChord(s.chords[b]);
        const double at = (bar + static_cast<double>(b)) * 4.0;
        const bool last = b + 1 == s.chords.size();
        Drums(s, at, static_cast<int>(b), static_cast<int>(s.chords.size()), last && s.fill);
        Bass(s.bass, c, at, last);
        Keys(s.keys, c, at, static_cast<int>(b));
        if (s.pad) Pad(c, at);
      }
      if (s.crash) Add(Inst::kCrash, bar * 4.0, 4, 0, 1.0);
      if (s.riser) Add(Inst::kRiser, (bar + static_cast<double>(s.chords.size()) - 1) * 4.0, 4, 0, 1.0);
      if (s.lead != Inst::kCount) Tune(s, bar * 4.0);
      for (const Section::Written& n : s.notes) Add(n.inst, bar * 4.0 + n.beat, n.beats, n.midi, n.vel);
      bar += static_cast<double>(s.chords.size());
    }
    return events_;
  }

 private:
  void Add(Inst inst, double beat, double beats, double midi, double vel, double pan = 2.0) {
    events_.push_back({inst, beat, beats, midi, vel, pan});
  }

  // One bar of drums from sixteen-step patterns: 'x' a full hit, 'o' a soft one.
  void Pattern(Inst inst, const char* steps, double at, double vel = 1.0) {
    for (int i = 0; i < 16 && steps[i]; ++i)
      if (steps[i] == 'x' || steps[i] == 'o') Add(inst, at + i * 0.25, 0.25, 0, (steps[i] == 'x' ? 1.0 : 0.55) * vel);
  }

  void Drums(const Section& s, double at, int bar, int bars, bool fill) {
    const bool turn = bar % 4 == 3;  // the fourth bar of each phrase varies its kick
    switch (s.drums) {
      case 1:
        Pattern(Inst::kKick, "x.......o.......", at, 0.8);
        Pattern(Inst::kRim, "............x...", at, 0.8);
        Pattern(Inst::kShaker, "..o...x...o...x.", at);
        break;
      case 2:
        Pattern(Inst::kKick, turn ? "x.......x.x..x.." : "x.......x.x.....", at);
        Pattern(Inst::kSnare, "....x.......x...", at);
        Pattern(Inst::kHat, "x.o.x.o.x.o.x.o.", at);
        if (bar % 2 == 1) Pattern(Inst::kOpenHat, "..............x.", at);
        break;
      case 3:
        Pattern(Inst::kKick, "x...x...x...x...", at);
        Pattern(Inst::kSnare, turn ? "....x.......x..o" : "....x.......x...", at);
        Pattern(Inst::kHat, "xoo.xoo.xoo.xoo.", at);
        Pattern(Inst::kOpenHat, "..x...x...x...x.", at);
        break;
      case 4:
        Pattern(Inst::kKick, turn ? "x.........x..o.." : "x.........x.....", at);
        Pattern(Inst::kSnare, "........x.......", at, 0.9);
        Pattern(Inst::kShaker, "xoooxoooxoooxooo", at);
        break;
      case 5: Pattern(Inst::kShaker, "x.o.x.o.x.o.x.o.", at, 0.9); break;
      case 6:
        Pattern(Inst::kKick, turn ? "x..x....x.x..o.." : "x..x....x.x.....", at);
        Pattern(Inst::kRim, "....x.......x..o", at);
        Pattern(Inst::kHat, "x.oox.oox.oox.oo", at);
        break;
      case 7:
        if (bar >= bars / 2) Pattern(Inst::kKick, "x...x...x...x...", at, 0.8);
        if (bar == bars - 1) Pattern(Inst::kHat, "x.x.x.x.x.x.x.x.", at, 0.8);
        break;
      default: break;
    }
    if (fill) {  // the last two beats of a section roll into the next
      events_.erase(std::remove_if(events_.begin(), events_.end(),
                                   [&](const Event& e) {
                                     return e.beat >= at + 2 && e.beat < at + 4 &&
                                            (e.inst == Inst::kSnare || e.inst == Inst::kKick || e.inst == Inst::kRim);
                                   }),
                    events_.end());
      if (s.drums == 4 || s.drums == 7) {
        Pattern(Inst::kTomHigh, "........x.x.....", at);
        Pattern(Inst::kTomLow, "............x.xx", at);
      } else {
        Pattern(Inst::kSnare, "........o.o.xoxx", at, 0.8);
        Pattern(Inst::kKick, "........x...x...", at);
      }
    }
  }

  void Bass(int style, const Chord& c, double at, bool last) {
    if (style == 0) return;
    int root = 33 + ((c.root - 9 + 12) % 12);  // A1 .. G#2
    const int fifth = root + 7, octave = root + 12;
    switch (style) {
      case 1:
        Add(Inst::kBass, at, 1.9, root, 1.0);
        Add(Inst::kBass, at + 2, 1.9, last ? fifth : root, 0.85);
        break;
      case 2: {
        const int notes[8] = {root, root, root, octave, root, root, fifth, octave};
        for (int i = 0; i < 8; ++i) Add(Inst::kBass, at + i * 0.5, 0.42, notes[i], i % 2 ? 0.75 : 1.0);
        break;
      }
      case 3:
        Add(Inst::kBass, at, 0.7, root, 1.0);
        Add(Inst::kBass, at + 0.75, 0.7, root, 0.8);
        Add(Inst::kBass, at + 1.5, 0.45, octave, 0.8);
        Add(Inst::kBass, at + 2, 0.45, root, 0.9);
        Add(Inst::kBass, at + 2.5, 0.9, fifth, 0.85);
        Add(Inst::kBass, at + 3.5, 0.45, last ? fifth + 2 : octave, 0.8);
        break;
      case 4:
        for (int i = 0; i < 8; ++i) Add(Inst::kBass, at + i * 0.5, 0.4, i % 2 ? octave : root, i % 2 ? 0.8 : 1.0);
        break;
      case 5: Add(Inst::kBass, at, 3.8, root, 1.0); break;
      default: break;
    }
  }

  void Keys(int style, const Chord& c, double at, int bar) {
    if (style == 0) return;
    const std::vector<int> v = Voicing(c, 67, 4);
    switch (style) {
      case 1: {
        const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int i = 0; i < 8; ++i) Add(Inst::kKeys, at + i * 0.5, 0.9, v[order[i]], i % 2 ? 0.7 : 0.9);
        break;
      }
      case 2: {
        const int order[16] = {0, 1, 2, 3, 1, 2, 3, 2, 0, 1, 2, 3, 2, 3, 1, 2};
        for (int i = 0; i < 16; ++i) Add(Inst::kKeys, at + i * 0.25, 0.4, v[order[i]] + 12 * (bar % 2), i % 4 ? 0.55 : 0.8);
        break;
      }
      case 3:
        for (int i = 0; i < 4; ++i)
          for (int k = 1; k < 4; ++k) Add(Inst::kKeys, at + i + 0.5, 0.35, v[k], 0.55);
        break;
      case 4:
        for (int i = 0; i < 4; ++i) Add(Inst::kKeys, at + i, 1.8, v[i], 0.8);
        break;
      default: break;
    }
  }

  void Pad(const Chord& c, double at) {
    for (int m : Voicing(c, 58, 4)) {  // two voices a few cents apart, one each side
      Add(Inst::kPad, at, 3.9, m - 0.06, 1.0, -0.6);
      Add(Inst::kPad, at, 3.9, m + 0.06, 1.0, 0.6);
    }
  }

  // The section's tune: two-bar units hook, hook again, answer, hook closing on the root.
  void Tune(const Section& s, double at) {
    const size_t bars = s.chords.size();
    std::vector<int> order = bars >= 8 ? std::vector<int>{0, 0, 1, 2} : std::vector<int>{0, 2};
    int prev = (s.low + s.high) / 2;
    for (size_t u = 0; u < order.size(); ++u) {
      const bool answer = order[u] == 1, closing = order[u] == 2;
      const Rhythm& rhythm = Rhythms()[static_cast<size_t>(answer ? s.answerRhythm : s.hookRhythm)];
      const std::vector<int> steps = Contour(answer ? s.answerSeed : s.hookSeed, rhythm.size());
      const double unitAt = at + static_cast<double>(u) * 8.0;
      if (!answer && u > 0) prev = (prev + (s.low + s.high) / 2) / 2;  // the hook starts near where it began
      for (size_t n = 0; n < rhythm.size(); ++n) {
        double start = rhythm[n].first, length = rhythm[n].second;
        const bool final = closing && n + 1 == rhythm.size();
        if (closing && start >= 6) length = std::max(length, 8.0 - start);
        const size_t barIndex = std::min(bars - 1, u * 2 + static_cast<size_t>(start / 4));
        const Chord c = ParseChord(s.chords[barIndex]);
        const std::vector<int> pcs = BarScale(s.key, s.minor, c);
        const double inBar = std::fmod(start, 4.0);
        const bool strong = inBar == 0.0 || inBar == 2.0 || n == 0;
        int p = Step(prev, steps[n], pcs);
        if (p > s.high || p < s.low) p = Step(prev, -steps[n], pcs);  // turn back at the edge of the range
        if (strong) p = NearestTone(p, c, steps[n]);
        if (final) p = NearestTone(p, Chord{c.root, {c.root}}, 0);
        p = std::clamp(p, s.low - 2, s.high + 2);
        const double vel = strong ? 1.0 : 0.82;
        Add(s.lead, unitAt + start, length * 0.92, p, vel);
        if (s.harmony != Inst::kCount) {
          int h = Step(p, -2, pcs);
          if (strong) h = NearestTone(h - 1, c, -1);
          Add(s.harmony, unitAt + start, length * 0.9, h, vel * 0.8);
        }
        prev = p;
      }
    }
  }

  const Song& song_;
  std::vector<Event> events_;
};

double SongBeats(const Song& song) {
  double bars = 0;
  for (const Section& s : song.sections) bars += static_cast<double>(s.chords.size());
  return bars * 4.0;
}

// Brings the track up by GAIN and holds its peaks at CEILING: the gain comes down over a
// few milliseconds before a loud hit and recovers over a tenth of a second, so the level
// moves slowly and adds no harshness of its own. A loop's end leads its start.
void Limit(std::vector<float>& left, std::vector<float>& right, size_t length, double gain, double ceiling,
           bool loop) {
  const size_t w = static_cast<size_t>(0.003 * kRate);
  std::vector<double> need(length), least(length), smooth(length);
  for (size_t i = 0; i < length; ++i) {
    const double p = gain * std::max(std::fabs(static_cast<double>(left[i])), std::fabs(static_cast<double>(right[i])));
    need[i] = p > ceiling ? ceiling / p : 1.0;
  }
  // Both passes read past the ends: around the loop, or at full gain for a stinger.
  const long n = static_cast<long>(length), lw = static_cast<long>(w), h = lw / 2;
  auto at = [&](const std::vector<double>& v, long i) {
    if (loop) return v[static_cast<size_t>(((i % n) + n) % n)];
    return i < 0 || i >= n ? 1.0 : v[static_cast<size_t>(i)];
  };
  std::deque<long> window;  // indices of rising need, the least first
  for (long j = -lw; j < n + lw; ++j) {  // the least gain any sample within W needs
    while (!window.empty() && at(need, window.back()) >= at(need, j)) window.pop_back();
    window.push_back(j);
    while (window.front() < j - 2 * lw) window.pop_front();
    const long i = j - lw;
    if (i >= 0) least[static_cast<size_t>(i)] = at(need, window.front());
  }
  double sum = 0;  // averaged over half the window: no corners
  for (long d = -h; d <= h; ++d) sum += at(least, d);
  for (long i = 0; i < n; ++i) {
    smooth[static_cast<size_t>(i)] = sum / static_cast<double>(2 * h + 1);
    sum += at(least, i + h + 1) - at(least, i - h);
  }
  const double recover = 1.0 / (0.1 * kRate);
  double g = 1.0;
  const size_t warm = loop ? std::min(length, static_cast<size_t>(kRate)) : 0;
  for (size_t k = 0; k < warm + length; ++k) {
    const size_t i = k < warm ? length - warm + k : k - warm;
    g = std::min(smooth[i], g + (1.0 - g) * recover);
    if (k >= warm) {
      left[i] = static_cast<float>(left[i] * gain * g);
      right[i] = static_cast<float>(right[i] * gain * g);
    }
  }
}

}  // namespace

std::vector<Event> Score(const Song& song) { return Arranger(song).Arrange(); }

Rendered Perform(const Song& song) { return Perform(song, Score(song)); }

Rendered Perform(const Song& song, const std::vector<Event>& events) {
  const double spb = 60.0 / song.bpm;
  const size_t frames = static_cast<size_t>(std::lround(SongBeats(song) * spb * kRate));
  const size_t tail = static_cast<size_t>((song.loop ? 4.0 : 1.2) * kRate);
  std::vector<float> left(frames + tail, 0.0f), right(frames + tail, 0.0f), room(frames + tail, 0.0f);
  Dice feel(0x5EED);
  for (const Event& e : events) {
    const Seat seat = SeatOf(e.inst);
    const bool drum = e.inst >= Inst::kKick;
    // A few milliseconds late now and then, and a little louder or softer: played, not typed.
    const double late = drum ? 0.0 : feel.Unit() * 0.006;
    const double vel = e.vel * (drum ? 1.0 : 0.94 + 0.12 * feel.Unit());
    const synth::Samples& s = Note(e.inst, e.midi, e.beats * spb);
    const double pan = e.pan > 1.0 ? seat.pan : e.pan;
    const double theta = (pan + 1.0) * synth::kPi / 4.0;
    const float gl = static_cast<float>(seat.gain * vel * std::cos(theta) * std::sqrt(2.0));
    const float gr = static_cast<float>(seat.gain * vel * std::sin(theta) * std::sqrt(2.0));
    const float gs = static_cast<float>(seat.gain * vel * seat.send);
    const size_t start = static_cast<size_t>(std::lround((e.beat * spb + late) * kRate));
    for (size_t i = 0; i < s.size() && start + i < left.size(); ++i) {
      const float v = static_cast<float>(s[i]);
      left[start + i] += v * gl;
      right[start + i] += v * gr;
      room[start + i] += v * gs;
    }
  }
  Room(room, left, right, 0.83, 0.25, 2.2);

  size_t length = frames + tail;
  if (song.loop) {
    // What rings past the end sounds again at the start, as it will when the buffer wraps.
    for (size_t i = 0; i < tail; ++i) {
      left[i] += left[frames + i];
      right[i] += right[frames + i];
    }
    length = frames;
  } else {
    const size_t fade = static_cast<size_t>(0.3 * kRate);
    for (size_t i = 0; i < fade; ++i) {
      const float g = static_cast<float>(0.5 - 0.5 * std::cos(synth::kPi * static_cast<double>(i) / fade));
      left[length - 1 - i] *= g;
      right[length - 1 - i] *= g;
    }
  }

  double energy = 0;
  for (size_t i = 0; i < length; ++i)
    energy += static_cast<double>(left[i]) * left[i] + static_cast<double>(right[i]) * right[i];
  const double rms = std::sqrt(energy / (2.0 * static_cast<double>(length)));
  const double gain = std::pow(10.0, song.targetRmsDb / 20.0) / rms;
  Limit(left, right, length, gain, std::pow(10.0, song.peakCeilingDb / 20.0), song.loop);
  double peak = 0;
  energy = 0;
  for (size_t i = 0; i < length; ++i) {
    energy += static_cast<double>(left[i]) * left[i] + static_cast<double>(right[i]) * right[i];
    peak = std::max({peak, std::fabs(static_cast<double>(left[i])), std::fabs(static_cast<double>(right[i]))});
  }

  Rendered out;
  out.pcm.resize(length * 2);
  synth::Noise dither(0xD1);
  for (size_t i = 0; i < length; ++i) {
    for (int c = 0; c < 2; ++c) {
      const double v = (c ? right[i] : left[i]) * 32767.0 + 0.5 * (dither.Next() + dither.Next());
      out.pcm[i * 2 + static_cast<size_t>(c)] = static_cast<int16_t>(std::clamp(std::lround(v), -32767L, 32767L));
    }
  }
  out.seconds = static_cast<double>(length) / kRate;
  out.rmsDb = measure::Db(std::sqrt(energy / (2.0 * static_cast<double>(length))));
  out.peakDb = measure::Db(peak);
  out.gainDb = measure::Db(gain);
  return out;
}

std::vector<Song> Songs() {
  const std::vector<std::string> verse = {"Am", "F", "C", "G", "Am", "F", "G", "E"};
  const std::vector<std::string> intro = {"Am", "F", "C", "G"};
  std::vector<Song> songs;

  // In play: A minor and its relative C major, brisk, two minutes and eight seconds, then
  // round again. Nine sections; the tunes of the verses and the choruses come back in
  // other voices and with other answers, and the second chorus is a tone higher.
  {
    Song s{"plinkar2_theme.ogg", 120, {}, true, -15.0, -1.5};
    Section in;
    in.chords = intro;
    in.drums = 7, in.keys = 1, in.pad = true, in.fill = true, in.riser = true;
    Section v1;
    v1.chords = verse;
    v1.drums = 2, v1.bass = 2, v1.keys = 1, v1.fill = true;
    v1.lead = Inst::kMallet, v1.hookRhythm = 0, v1.answerRhythm = 2, v1.hookSeed = 11, v1.answerSeed = 12;
    Section v2 = v1;
    v2.bass = 3, v2.keys = 3, v2.pad = true;
    v2.lead = Inst::kFlute, v2.answerSeed = 13, v2.harmony = Inst::kMallet;
    Section c1;
    c1.chords = {"F", "G", "Em", "Am", "F", "G", "C", "C"};
    c1.key = 0, c1.minor = false;
    c1.drums = 3, c1.bass = 4, c1.keys = 2, c1.pad = true, c1.crash = true, c1.fill = true;
    c1.lead = Inst::kLead, c1.hookRhythm = 1, c1.answerRhythm = 3, c1.hookSeed = 21, c1.answerSeed = 22;
    c1.low = 67, c1.high = 84;
    Section br;
    br.chords = {"Dm", "Em", "F", "G", "Dm", "Em", "F", "E"};
    br.drums = 4, br.bass = 1, br.keys = 4, br.pad = true, br.fill = true;
    br.lead = Inst::kBell, br.hookRhythm = 7, br.answerRhythm = 6, br.hookSeed = 31, br.answerSeed = 32;
    br.low = 69, br.high = 88;
    Section bd;
    bd.chords = intro;
    bd.drums = 5, bd.bass = 5, bd.keys = 1, bd.pad = true, bd.riser = true;
    bd.lead = Inst::kMallet, bd.hookRhythm = 5, bd.hookSeed = 11;
    Section c2 = c1;
    c2.chords = {"G", "A", "F#m", "Bm", "G", "A", "D", "D"};
    c2.key = 2, c2.answerSeed = 23, c2.harmony = Inst::kMallet, c2.low = 69, c2.high = 86;
    Section v3 = v1;
    v3.drums = 6, v3.bass = 3, v3.keys = 1;
    v3.lead = Inst::kLead, v3.answerRhythm = 4, v3.answerSeed = 14, v3.low = 62, v3.high = 79;
    Section out;
    out.chords = {"F", "G", "Am", "Am", "F", "G", "E", "E"};
    out.drums = 2, out.bass = 2, out.keys = 3, out.pad = true, out.fill = true, out.riser = true;
    out.lead = Inst::kBell, out.hookRhythm = 1, out.answerRhythm = 6, out.hookSeed = 21, out.answerSeed = 24;
    out.low = 69, out.high = 86;
    s.sections = {in, v1, v2, c1, br, bd, c2, v3, out};
    songs.push_back(s);
  }
  // The main menu: A minor, unhurried, a minute and nine seconds.
  {
    Song s{"plinkar2_welcome.ogg", 84, {}, true, -16.0, -1.5};
    Section in;
    in.chords = {"Am", "Fmaj7", "C", "G"};
    in.keys = 4, in.pad = true;
    Section a;
    a.chords = {"Am", "F", "C", "G", "Am", "F", "Dm", "E"};
    a.drums = 1, a.bass = 1, a.keys = 1, a.pad = true;
    a.lead = Inst::kFlute, a.hookRhythm = 5, a.answerRhythm = 6, a.hookSeed = 51, a.answerSeed = 52;
    Section b;
    b.chords = {"F", "G", "Em", "Am", "Dm", "G", "C", "E"};
    b.drums = 4, b.bass = 1, b.keys = 4, b.pad = true, b.fill = true;
    b.lead = Inst::kBell, b.hookRhythm = 6, b.answerRhythm = 5, b.hookSeed = 61, b.answerSeed = 62;
    b.low = 69, b.high = 86;
    Section a2 = a;
    a2.chords = {"Am", "F", "G", "E"};
    a2.drums = 5, a2.bass = 5, a2.lead = Inst::kMallet;
    s.sections = {in, a, b, a2};
    songs.push_back(s);
  }
  // A level won: a rising call that lands on C. Played as a sound over the music, so it
  // stands a little above the music's level.
  {
    Song s{"plinkar2_complete.ogg", 140, {}, false, -16.0, -4.0};
    Section f;
    f.chords = {"C"};
    f.key = 0, f.minor = false;
    f.pad = true;
    using I = Inst;
    f.notes = {{I::kLead, 0, .45, 67, .8},  {I::kLead, .5, .45, 72, .85}, {I::kLead, 1, .45, 76, .9},
               {I::kLead, 1.5, .45, 79, .95}, {I::kLead, 2, 2, 84, 1},   {I::kBell, 2, 2, 84, .7},
               {I::kMallet, 0, .5, 79, .6},  {I::kMallet, .5, .5, 84, .6}, {I::kMallet, 1, .5, 88, .6},
               {I::kMallet, 1.5, .5, 91, .6}, {I::kBass, 2, 2, 36, 1},   {I::kKick, 2, 1, 0, 1},
               {I::kCrash, 2, 2, 0, 1},      {I::kKeys, 2, 2, 64, .7},   {I::kKeys, 2, 2, 67, .7}};
    s.sections = {f};
    songs.push_back(s);
  }
  // The game lost: a slow fall in A minor.
  {
    Song s{"plinkar2_gameover.ogg", 90, {}, false, -16.0, -4.0};
    Section f;
    f.chords = {"Am"};
    f.pad = true, f.bass = 5;
    using I = Inst;
    f.notes = {{I::kLead, 0, .75, 67, 1},  {I::kLead, .8, .75, 66, .95}, {I::kLead, 1.6, .75, 65, .9},
               {I::kLead, 2.4, 1.6, 64, .9}, {I::kBell, 0, .8, 79, .5},  {I::kBell, .8, .8, 78, .5},
               {I::kBell, 1.6, .8, 77, .5},  {I::kBell, 2.4, 1.6, 76, .5}, {I::kTomLow, 2.4, 1, 0, .8}};
    s.sections = {f};
    songs.push_back(s);
  }
  return songs;
}

}  // namespace music
