/*
 * Turns an effect into samples by rendering each strike of each layer as a separate part and
 * adding it into one buffer, sized beforehand to hold the echo tail as well. Echo is applied once
 * to the whole mix, and mastering follows. One random generator, started from the effect's seed,
 * supplies both the jitter and the noise seed of every strike, so strikes must be rendered in a
 * fixed order.
 */
#include "sfxgen/EffectRenderer.h"

#include <algorithm>
#include <cmath>

#include "sfxgen/DeterministicRandom.h"
#include "sfxgen/Mastering.h"
#include "sfxgen/VoiceRenderer.h"

namespace sfxgen {
namespace {

constexpr double kEchoSilenceLevel = 0.01;
constexpr int kMostEchoes = 12;

int EchoCount(const Echo& echo) {
    if (!echo.enabled()) {
        return 0;
    }
    if (echo.feedback <= 0.0) {
        return 1;
    }
    // Counts echoes until the level falls to 1%: feedback 0.5 gives 1 + ceil(6.64) = 8, while 0.9
    // would give 45 and is cut to 12. Feedback must be below 1, where the logarithm reaches zero.
    int count =
        1 + static_cast<int>(std::ceil(std::log(kEchoSilenceLevel) / std::log(echo.feedback)));
    return std::min(count, kMostEchoes);
}

double LayerEnd(const Voice& voice) {
    const Repeat& repeat = voice.repeat;
    return voice.offset + (repeat.count - 1) * repeat.interval + repeat.timeJitter +
           voice.duration();
}

void MixAt(std::vector<double>& mix, const std::vector<double>& part, std::size_t start,
           double gain) {
    for (std::size_t i = 0; i < part.size() && start + i < mix.size(); ++i) {
        mix[start + i] += part[i] * gain;
    }
}

void ApplyEcho(std::vector<double>& mix, const Echo& echo) {
    const auto delay = static_cast<std::size_t>(echo.delay * kSampleRate);
    if (delay == 0) {
        return;
    }
    std::vector<double> wet(mix.size(), 0.0);
    // Reads the dry mix and feeds back only through wet, which is why adding to mix waits for a
    // second loop.
    for (std::size_t i = delay; i < mix.size(); ++i) {
        wet[i] = mix[i - delay] + echo.feedback * wet[i - delay];
    }
    for (std::size_t i = 0; i < mix.size(); ++i) {
        mix[i] += echo.mix * wet[i];
    }
}

}  // namespace

double EffectDuration(const Effect& effect) {
    double end = 0.0;
    for (const Voice& voice : effect.layers) {
        end = std::max(end, LayerEnd(voice));
    }
    return end + EchoCount(effect.echo) * effect.echo.delay;
}

std::vector<double> RenderEffectMix(const Effect& effect) {
    const auto length = static_cast<std::size_t>(std::ceil(EffectDuration(effect) * kSampleRate));
    std::vector<double> mix(length, 0.0);
    DeterministicRandom random(effect.seed);
    for (const Voice& voice : effect.layers) {
        const Repeat& repeat = voice.repeat;
        for (int strike = 0; strike < repeat.count; ++strike) {
            // The draws are made even at zero jitter, so changing a jitter amount leaves the noise
            // seeds of later strikes unchanged.
            double start =
                voice.offset + strike * repeat.interval + repeat.timeJitter * random.Unit();
            double pitch = 1.0 + repeat.pitchJitter * random.Signed();
            double level = 1.0 - repeat.volumeJitter * random.Unit();
            std::vector<double> part = RenderVoice(voice, pitch, random.NextBits());
            MixAt(mix, part, static_cast<std::size_t>(std::llround(start * kSampleRate)), level);
        }
    }
    ApplyEcho(mix, effect.echo);
    return mix;
}

std::vector<int16_t> RenderEffect(const Effect& effect) {
    return Master(RenderEffectMix(effect), MasteringOptions{effect.volume, false});
}

}  // namespace sfxgen
