#pragma once

#include <string>
#include <vector>

namespace tovarra {

enum class AdFormat { Banner, Interstitial, Rewarded };

// What a mediation SDK reports about its ads. A real SDK calls its listener on a thread of its
// own; here every notice is queued and handed over on the main thread by DrainNotices.
enum class AdEvent { Loaded, LoadFailed, Availability, Opened, Rewarded, Closed, ShowFailed };

struct AdNotice {
    AdFormat format = AdFormat::Rewarded;
    AdEvent event = AdEvent::Loaded;
    // For Availability: whether a video can be shown now.
    bool available = false;
    // The show a full-screen notice belongs to (0 for load notices), so a late or repeated
    // notice can be told from the one expected.
    int show = 0;
};

// What the mediation SDK reports about one advertisement on screen.
struct AdImpression {
    std::string adNetwork;
    std::string adUnit;
    std::string instanceName;
    double revenue = 0.0;
};

// The small surface a real ad-mediation SDK offers. Calls come from the main thread.
class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;

    virtual void Init(const std::string& appKey) = 0;
    virtual bool isInitialised() const = 0;
    // The player's advertising consent, as the consent handler found it.
    virtual void SetConsent(bool consent) = 0;
    // Free-form settings such as "do_not_sell".
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;

    virtual void LoadBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    // Returns the show's number, or 0 when nothing could be shown (a ShowFailed notice follows).
    virtual int ShowInterstitial() = 0;

    virtual void LoadRewardedVideo() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual int ShowRewardedVideo() = 0;

    // The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) = 0;

    // The impression of the full-screen ad of `format` that has just opened.
    virtual AdImpression ImpressionOf(AdFormat format) const = 0;

    // Lets time pass for an SDK whose delays run on game frames; others ignore it.
    virtual void Step(double seconds) = 0;
    // The notices that arrived since the last call, in order. Main thread only.
    virtual std::vector<AdNotice> DrainNotices() = 0;
};

}  // namespace tovarra
