/*
 * Turns JSON documents into range-checked effect and song parameters, throwing ParamError with the
 * path of the offending field at the first problem. Each JSON object is wrapped in a reader that
 * records the names asked for, and names left over once its reads are done are errors. Helper
 * functions handle one nested object each and leave the target's defaults in place when it is
 * absent. Effects and songs share the voice parsing; a song's instruments are read before its
 * channels, which refer to them by name.
 */
#include "sfxgen/ParamReader.h"

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

#include "sfxgen/NoteName.h"

namespace sfxgen {
namespace {

using nlohmann::json;

constexpr double kMaxSeconds = 60.0;
constexpr double kMinAudibleHz = 10.0;
constexpr double kMaxFrequencyHz = 60000.0;
constexpr int kMaxRepeats = 200;

// Reads one JSON object field by field and remembers which fields were used, so the leftovers
// can be reported as unknown.
class Fields {
public:
    // Checks the type up front so that later lookups can assume an object. The path prefixes error
    // messages and is empty for the document itself.
    Fields(const json& object, std::string path) : object_(object), path_(std::move(path)) {
        if (!object_.is_object()) {
            throw ParamError(path_ + ": expected an object");
        }
    }

    std::string Where(const std::string& key) const {
        return path_.empty() ? key : path_ + "." + key;
    }
    bool Has(const std::string& key) const { return object_.contains(key); }

    // Marks the name as used even when it is absent, and returns null in that case. An explicit
    // JSON null is a present value, so the type checks of the callers refuse it. The pointer
    // refers into the document.
    const json* Get(const std::string& key) {
        used_.insert(key);
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    // The fallback is returned as it is; the inclusive range applies only to values from the
    // document.
    double Number(const std::string& key, double fallback, double low, double high) {
        const json* value = Get(key);
        if (value == nullptr) {
            return fallback;
        }
        return CheckedNumber(*value, Where(key), low, high);
    }

    bool Boolean(const std::string& key, bool fallback) {
        const json* value = Get(key);
        if (value == nullptr) {
            return fallback;
        }
        if (!value->is_boolean()) {
            throw ParamError(Where(key) + ": expected true or false");
        }
        return value->get<bool>();
    }

    std::string Text(const std::string& key, const std::string& fallback) {
        const json* value = Get(key);
        if (value == nullptr) {
            return fallback;
        }
        if (!value->is_string()) {
            throw ParamError(Where(key) + ": expected a text");
        }
        return value->get<std::string>();
    }

    void Skip(const std::string& key) { used_.insert(key); }

    // Call after the last read on this object, because a name not yet asked for counts as unknown.
    void RejectUnknown() const {
        for (const auto& [key, value] : object_.items()) {
            if (!used_.contains(key)) {
                throw ParamError(Where(key) + ": unknown field");
            }
        }
    }

    static double CheckedNumber(const json& value, const std::string& where, double low,
                                double high) {
        if (!value.is_number()) {
            throw ParamError(where + ": expected a number");
        }
        double number = value.get<double>();
        if (number < low || number > high) {
            std::ostringstream message;
            message << where << ": " << number << " is outside " << low << " to " << high;
            throw ParamError(message.str());
        }
        return number;
    }

private:
    // Held by reference, so the JSON must outlive the reader.
    const json& object_;
    std::string path_;
    std::set<std::string> used_;
};

Waveform ReadWaveform(const std::string& name, const std::string& where) {
    if (name == "square")
        return Waveform::Square;
    if (name == "saw")
        return Waveform::Saw;
    if (name == "sine")
        return Waveform::Sine;
    if (name == "noise")
        return Waveform::Noise;
    if (name == "triangle")
        return Waveform::Triangle;
    throw ParamError(where + ": unknown waveform '" + name +
                     "' (square, saw, sine, noise, triangle)");
}

// Accepts a bare number for a steady pitch or an object for a slide. The lower limit comes from
// the caller because layers give hertz and instruments give ratios.
void ReadFrequency(Fields& fields, Voice& voice, double low) {
    const json* value = fields.Get("frequency");
    if (value == nullptr) {
        return;
    }
    std::string where = fields.Where("frequency");
    if (value->is_number()) {
        voice.frequencyStart = voice.frequencyEnd =
            Fields::CheckedNumber(*value, where, low, kMaxFrequencyHz);
        return;
    }
    Fields frequency(*value, where);
    voice.frequencyStart = frequency.Number("start", voice.frequencyStart, low, kMaxFrequencyHz);
    // Defaults to the start value just read, so the order of these reads matters: a start of 880
    // alone gives 880 at both ends.
    voice.frequencyEnd = frequency.Number("end", voice.frequencyStart, low, kMaxFrequencyHz);
    voice.slideSeconds = frequency.Number("slide", 0.0, 0.0, kMaxSeconds);
    frequency.RejectUnknown();
}

void ReadEnvelope(Fields& fields, Envelope& envelope) {
    const json* value = fields.Get("envelope");
    if (value == nullptr) {
        return;
    }
    Fields read(*value, fields.Where("envelope"));
    envelope.attack = read.Number("attack", envelope.attack, 0.0, kMaxSeconds);
    envelope.sustain = read.Number("sustain", envelope.sustain, 0.0, kMaxSeconds);
    envelope.decay = read.Number("decay", envelope.decay, 0.0, kMaxSeconds);
    envelope.punch = read.Number("punch", envelope.punch, 0.0, 4.0);
    read.RejectUnknown();
    // Single parts may be zero, but not all three. Fields left out keep their defaults and count
    // towards the sum.
    if (envelope.attack + envelope.sustain + envelope.decay <= 0.0) {
        throw ParamError(fields.Where("envelope") + ": the sound has no length");
    }
}

void ReadVibrato(Fields& fields, Voice& voice) {
    const json* value = fields.Get("vibrato");
    if (value == nullptr) {
        return;
    }
    Fields read(*value, fields.Where("vibrato"));
    voice.vibratoDepth = read.Number("depth", 0.0, 0.0, 24.0);
    voice.vibratoRate = read.Number("rate", 6.0, 0.0, 200.0);
    voice.vibratoDelay = read.Number("delay", 0.0, 0.0, kMaxSeconds);
    read.RejectUnknown();
}

void ReadArpeggio(Fields& fields, Voice& voice) {
    const json* value = fields.Get("arpeggio");
    if (value == nullptr) {
        return;
    }
    std::string where = fields.Where("arpeggio");
    Fields read(*value, where);
    const json* steps = read.Get("steps");
    // Unlike the other arpeggio fields, steps has no default: at least one offset is required.
    if (steps == nullptr || !steps->is_array() || steps->empty()) {
        throw ParamError(where + ".steps: expected a list of semitone offsets");
    }
    voice.arpeggio.clear();
    for (std::size_t i = 0; i < steps->size(); ++i) {
        voice.arpeggio.push_back(Fields::CheckedNumber(
            (*steps)[i], where + ".steps[" + std::to_string(i) + "]", -48.0, 48.0));
    }
    voice.arpeggioStep = read.Number("step", voice.arpeggioStep, 0.001, kMaxSeconds);
    voice.arpeggioLoops = read.Boolean("loop", false);
    read.RejectUnknown();
}

// The limits keep the high part of a square strictly between none and all of the period, so both
// of its edges remain.
void ReadDuty(Fields& fields, Voice& voice) {
    const json* value = fields.Get("duty");
    if (value == nullptr) {
        return;
    }
    std::string where = fields.Where("duty");
    if (value->is_number()) {
        voice.dutyStart = voice.dutyEnd = Fields::CheckedNumber(*value, where, 0.01, 0.99);
        return;
    }
    Fields read(*value, where);
    voice.dutyStart = read.Number("start", 0.5, 0.01, 0.99);
    voice.dutyEnd = read.Number("end", voice.dutyStart, 0.01, 0.99);
    read.RejectUnknown();
}

// Shared by the low and high pass, which differ only in key and target. A bare number fixes the
// cutoff and leaves the resonance alone; an object without an end holds its cutoff too.
void ReadFilter(Fields& fields, const std::string& key, FilterSweep& filter) {
    const json* value = fields.Get(key);
    if (value == nullptr) {
        return;
    }
    std::string where = fields.Where(key);
    constexpr double kHighestCutoffHz = 20000.0;
    if (value->is_number()) {
        filter.cutoff = filter.cutoffEnd =
            Fields::CheckedNumber(*value, where, kMinAudibleHz, kHighestCutoffHz);
        return;
    }
    Fields read(*value, where);
    filter.cutoff = read.Number("cutoff", 1000.0, kMinAudibleHz, kHighestCutoffHz);
    filter.cutoffEnd = read.Number("end", filter.cutoff, kMinAudibleHz, kHighestCutoffHz);
    filter.resonance = read.Number("resonance", filter.resonance, 0.3, 12.0);
    read.RejectUnknown();
}

void ReadRepeat(Fields& fields, Repeat& repeat) {
    const json* value = fields.Get("repeat");
    if (value == nullptr) {
        return;
    }
    Fields read(*value, fields.Where("repeat"));
    // The range is checked before the cast, which drops a fraction: 2.9 becomes 2.
    repeat.count = static_cast<int>(read.Number("count", 1, 1, kMaxRepeats));
    repeat.interval = read.Number("interval", repeat.interval, 0.0, kMaxSeconds);
    repeat.timeJitter = read.Number("timeJitter", 0.0, 0.0, kMaxSeconds);
    // With at most 0.9, the pitch factor in RenderEffectMix, 1 plus jitter times a value from -1
    // up, cannot fall below 0.1 and stays positive.
    repeat.pitchJitter = read.Number("pitchJitter", 0.0, 0.0, 0.9);
    repeat.volumeJitter = read.Number("volumeJitter", 0.0, 0.0, 1.0);
    read.RejectUnknown();
}

// Fields shared by effect layers and tracker instruments.
Voice ReadVoiceFields(Fields& fields, Voice voice, double lowestFrequency) {
    // An absent waveform becomes square whatever the passed voice held; the readers after it keep
    // that voice's values when their field is absent.
    voice.waveform = ReadWaveform(fields.Text("waveform", "square"), fields.Where("waveform"));
    ReadFrequency(fields, voice, lowestFrequency);
    ReadEnvelope(fields, voice.envelope);
    ReadVibrato(fields, voice);
    ReadArpeggio(fields, voice);
    ReadDuty(fields, voice);
    ReadFilter(fields, "lowPass", voice.lowPass);
    ReadFilter(fields, "highPass", voice.highPass);
    return voice;
}

// With ownVolume false, the fields are the effect's own top level, where volume has already been
// taken as the effect's level and must not count for the layer as well. Unknown fields are left to
// the caller, since the object may hold more than a layer.
Voice ReadLayer(Fields& fields, bool ownVolume) {
    Voice voice = ReadVoiceFields(fields, Voice{}, kMinAudibleHz);
    if (ownVolume) {
        voice.volume = fields.Number("volume", 1.0, 0.0, 4.0);
    }
    voice.offset = fields.Number("offset", 0.0, 0.0, kMaxSeconds);
    ReadRepeat(fields, voice.repeat);
    return voice;
}

void ReadEcho(Fields& fields, Echo& echo) {
    const json* value = fields.Get("echo");
    if (value == nullptr) {
        return;
    }
    Fields read(*value, fields.Where("echo"));
    echo.delay = read.Number("delay", 0.1, 0.005, 2.0);
    // The cap below 1 makes echoes decay and keeps the logarithm in EchoCount away from zero.
    echo.feedback = read.Number("feedback", echo.feedback, 0.0, 0.9);
    echo.mix = read.Number("mix", echo.mix, 0.0, 1.0);
    read.RejectUnknown();
}

uint32_t ReadSeed(Fields& fields, uint32_t fallback) {
    // Read as a double, which holds each 32-bit integer exactly; the upper bound is the largest
    // uint32_t, so the cast stays in range. A fraction is dropped.
    return static_cast<uint32_t>(fields.Number("seed", fallback, 0, 4294967295.0));
}

// A bar is a line of tokens, one per step: a note ("C4", "F#3", "Bb2"), "x" for the channel's
// own note, "." for a rest, "-" to hold the previous note one step longer (also across bars).
void ReadBar(const std::string& bar, const std::string& where, std::optional<double> channelNote,
             Channel& channel) {
    std::istringstream tokens(bar);
    std::string token;
    while (tokens >> token) {
        // Rests and holds take a step too. The counter belongs to the channel, so numbering
        // continues from bar to bar.
        int step = channel.lengthSteps++;
        if (token == ".") {
            continue;
        }
        if (token == "-") {
            // A hold works only if the last note ends exactly at this step. In "C4 - . -" the
            // first hold stretches C4 over steps 0 and 1; the second is step 3, where 0 + 2 does
            // not match, so it acts as a rest.
            bool previousStepSounds =
                !channel.notes.empty() &&
                channel.notes.back().step + channel.notes.back().lengthSteps == step;
            if (previousStepSounds) {
                ++channel.notes.back().lengthSteps;
            }
            continue;
        }
        std::optional<double> frequency = token == "x" ? channelNote : NoteFrequency(token);
        if (!frequency) {
            throw ParamError(where + ": '" + token +
                             "' is not a note, '.', '-' or 'x' (with a channel note)");
        }
        channel.notes.push_back(Note{step, 1, *frequency});
    }
}

// Needs the song's instruments to be read already, since the name is looked up there. Bars are
// appended to one step sequence, so their lengths may differ.
Channel ReadChannel(const json& value, const std::string& where, const Song& song) {
    Fields fields(value, where);
    Channel channel;
    channel.instrument = fields.Text("instrument", "");
    bool known = false;
    for (const auto& [name, instrument] : song.instruments) {
        known = known || name == channel.instrument;
    }
    if (!known) {
        throw ParamError(fields.Where("instrument") + ": no instrument named '" +
                         channel.instrument + "'");
    }
    channel.volume = fields.Number("volume", 1.0, 0.0, 4.0);
    std::optional<double> channelNote;
    // Keeps a missing note, which is allowed, apart from one that cannot be parsed, which is an
    // error.
    if (fields.Has("note")) {
        channelNote = NoteFrequency(fields.Text("note", ""));
        if (!channelNote) {
            throw ParamError(fields.Where("note") + ": not a note name");
        }
    }
    const json* bars = fields.Get("bars");
    if (bars == nullptr || !bars->is_array() || bars->empty()) {
        throw ParamError(fields.Where("bars") + ": expected a list of bars");
    }
    for (std::size_t i = 0; i < bars->size(); ++i) {
        std::string barWhere = fields.Where("bars") + "[" + std::to_string(i) + "]";
        if (!(*bars)[i].is_string()) {
            throw ParamError(barWhere + ": expected a text of steps");
        }
        ReadBar((*bars)[i].get<std::string>(), barWhere, channelNote, channel);
    }
    fields.RejectUnknown();
    // Bars of blanks pass the list check yet yield no tokens.
    if (channel.lengthSteps == 0) {
        throw ParamError(where + ": the channel has no steps");
    }
    return channel;
}

}  // namespace

int Song::lengthSteps() const {
    int longest = 0;
    for (const Channel& channel : channels) {
        longest = std::max(longest, channel.lengthSteps);
    }
    return longest;
}

// Hashes bytes as unsigned, so a name with non-ASCII characters gives the same seed whether char
// is signed or not. The multiplication relies on 32-bit wraparound. The result is never 0, a seed
// DeterministicRandom would replace.
uint32_t SeedFromName(const std::string& name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        hash = (hash ^ c) * 16777619u;
    }
    return hash == 0 ? 1 : hash;
}

// Accepts a list of layers or one voice written straight into the top level. With a list,
// top-level voice fields such as frequency are not read and so end up reported as unknown.
Effect ReadEffect(const json& document, uint32_t defaultSeed) {
    Fields fields(document, "");
    Effect effect;
    effect.volume = fields.Number("volume", 1.0, 0.0, 4.0);
    effect.seed = ReadSeed(fields, defaultSeed);
    ReadEcho(fields, effect.echo);
    if (const json* layers = fields.Get("layers")) {
        if (!layers->is_array() || layers->empty()) {
            throw ParamError("layers: expected a list of voices");
        }
        for (std::size_t i = 0; i < layers->size(); ++i) {
            Fields layer((*layers)[i], "layers[" + std::to_string(i) + "]");
            effect.layers.push_back(ReadLayer(layer, true));
            layer.RejectUnknown();
        }
    } else {
        effect.layers.push_back(ReadLayer(fields, false));
    }
    fields.RejectUnknown();
    return effect;
}

Song ReadSong(const json& document, uint32_t defaultSeed) {
    Fields fields(document, "");
    Song song;
    song.tempo = fields.Number("tempo", song.tempo, 20.0, 400.0);
    song.stepsPerBeat = static_cast<int>(fields.Number("stepsPerBeat", song.stepsPerBeat, 1, 16));
    song.loops = fields.Boolean("loop", true);
    song.volume = fields.Number("volume", 1.0, 0.0, 4.0);
    song.seed = ReadSeed(fields, defaultSeed);
    const json* instruments = fields.Get("instruments");
    if (instruments == nullptr || !instruments->is_object() || instruments->empty()) {
        throw ParamError("instruments: expected an object of named instruments");
    }
    for (const auto& [name, value] : instruments->items()) {
        Fields read(value, "instruments." + name);
        // The ratio must be set before parsing, because ReadVoiceFields keeps these values when
        // the instrument gives no frequency.
        Voice ratioDefaults;
        ratioDefaults.frequencyStart = ratioDefaults.frequencyEnd =
            1.0;  // instrument pitch is a ratio
        Instrument instrument;
        instrument.voice = ReadVoiceFields(read, ratioDefaults, 0.01);
        instrument.voice.volume = read.Number("volume", 1.0, 0.0, 4.0);
        instrument.followsNoteLength = read.Boolean("followNoteLength", true);
        read.RejectUnknown();
        song.instruments.emplace_back(name, std::move(instrument));
    }
    const json* channels = fields.Get("channels");
    if (channels == nullptr || !channels->is_array() || channels->empty()) {
        throw ParamError("channels: expected a list of channels");
    }
    for (std::size_t i = 0; i < channels->size(); ++i) {
        song.channels.push_back(
            ReadChannel((*channels)[i], "channels[" + std::to_string(i) + "]", song));
    }
    fields.RejectUnknown();
    // Needs the finished channels, since the longest one sets the length. The limit is 60 * 4 =
    // 240 seconds for a single pass; looping does not count.
    if (song.lengthSteps() * song.stepSeconds() > kMaxSeconds * 4) {
        throw ParamError("channels: the song is longer than four minutes");
    }
    return song;
}

}  // namespace sfxgen
