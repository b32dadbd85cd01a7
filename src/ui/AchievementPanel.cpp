#include "ui/AchievementPanel.h"

#include <algorithm>

#include "core/common/Loc.h"
#include "core/common/PrefInfo.h"
#include "economy/AchievementDataScripableObject.h"
#include "economy/CoinManager.h"
#include "economy/RewardEffect.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "services/SFX.h"
#include "services/SoundManager.h"
#include "ui/Home.h"
#include "ui/panels/CardPop.h"

namespace tovarra {
namespace {

constexpr const char* kCard = "View/Card/";
constexpr float kNoticeSoundVolume = 1.0f;

template <typename T>
eng::Handle<T> PanelPart(eng::GameObject& root, const std::string& path) {
    eng::GameObject* found = root.Find(path);
    T* part = found != nullptr ? found->template GetComponent<T>() : nullptr;
    return part != nullptr ? eng::Handle<T>(part) : eng::Handle<T>{};
}

eng::Handle<eng::GameObject> PanelObject(eng::GameObject& root, const std::string& path) {
    eng::GameObject* found = root.Find(path);
    return found != nullptr ? eng::Handle<eng::GameObject>(found) : eng::Handle<eng::GameObject>{};
}

void SetPanelLabel(const eng::Handle<eng::Label>& label, std::string text) {
    if (eng::Label* found = label.Get()) {
        found->SetText(std::move(text));
    }
}

// Eases out: fast at first, slow into place.
float EaseOut(float t) {
    const float left = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - left * left;
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(AchievementPanel);

void AchievementPanel::OnDestroy() {
    CoinManager::onUpdate().Remove(walletListener_);
    ReleaseInstance(*this);
}

void AchievementPanel::PostInit() {
    ClaimInstance(*this);
    FindParts();
    if (eng::GameObject* view = view_.Get()) {
        view->SetActive(false);
    }
    if (eng::GameObject* notice = notice_.Get()) {
        notice->SetActive(false);
    }
    CoinManager::onUpdate().Remove(walletListener_);
    walletListener_ = CoinManager::onUpdate().Add(
        *this, [this](const std::string&, const std::string&) { ShowBalance(); });
}

void AchievementPanel::FindParts() {
    eng::GameObject& root = gameObject();
    const std::string card = kCard;
    rows_.clear();
    if (eng::GameObject* list = root.Find(card + "List")) {
        for (const auto& child : list->children()) {
            if (AchievementRow* row = child->GetComponent<AchievementRow>()) {
                rows_.emplace_back(row);
            }
        }
    }
    view_ = PanelObject(root, "View");
    notice_ = PanelObject(root, "Notice/Toast");
    noticeText_ = PanelPart<eng::Label>(root, "Notice/Toast/Text");
    noticeIcon_ = PanelPart<eng::Image>(root, "Notice/Toast/Icon");
    coinText_ = PanelPart<eng::Label>(root, card + "Coins/Amount");
    gemText_ = PanelPart<eng::Label>(root, card + "Gems/Amount");
    // The rewards fly to the panel's own counters.
    RewardEffect::RegisterTarget(RewardEffect::kAchievementCoins,
                                 PanelPart<eng::RectTransform>(root, card + "Coins/Icon"));
    RewardEffect::RegisterTarget(RewardEffect::kAchievementGems,
                                 PanelPart<eng::RectTransform>(root, card + "Gems/Icon"));
    if (eng::Button* close = PanelPart<eng::Button>(root, card + "Close").Get()) {
        close->onClick.Add(*this, [this] { Close(); });
    }
}

void AchievementPanel::SetUp() {
    Home* home = Home::Instance();
    if (home != nullptr && home->isStarted) {
        return;
    }
    if (home != nullptr) {
        home->isStarted = true;
    }
    eng::Log::Info("AchievementPanel.SetUp");
    if (eng::GameObject* view = view_.Get()) {
        view->SetActive(true);
    }
    Open();
    ShowBalance();
    ShowRows();
    StopRoutine(pop_);
    pop_ = StartRoutine(CardPop::Run(*this, PanelObject(gameObject(), "View/Card"), popped_));
}

void AchievementPanel::ShowRows() {
    const AchievementDataScripableObject& data = AchievementDataScripableObject::Shipped();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        AchievementRow* row = rows_[i].Get();
        if (row == nullptr) {
            continue;
        }
        const AchievementData* shown = data.Get(static_cast<int>(i));
        row->gameObject().SetActive(shown != nullptr);
        if (shown != nullptr) {
            row->SetUp(*shown);
        }
    }
}

void AchievementPanel::ShowBalance() {
    SetPanelLabel(coinText_, std::to_string(PrefInfo::GetCoin()));
    SetPanelLabel(gemText_, std::to_string(PrefInfo::GetGem()));
}

void AchievementPanel::Close() {
    if (!isOpen()) {
        return;
    }
    Panel::Close();
    Deactive();
}

void AchievementPanel::Deactive() {
    if (isOpen()) {
        return;
    }
    if (eng::GameObject* view = view_.Get()) {
        view->SetActive(false);
    }
    if (Home* home = Home::Instance()) {
        home->isStarted = false;
    }
}

void AchievementPanel::Check(int id) {
    const AchievementData* data = AchievementDataScripableObject::Shipped().Get(id);
    AchievementPanel* panel = Instance();
    if (data == nullptr || panel == nullptr) {
        return;
    }
    const int progress = PrefInfo::GetAchivementProgress(id);
    const int claimed = std::max(PrefInfo::GetAchivementLevel(id), 0);
    for (int tier = AchievementData::kLastTier; tier >= claimed; --tier) {
        const int target = data->targets[static_cast<std::size_t>(tier)];
        const std::string shownKey = PrefInfo::AchievementNoticeKey(id, tier);
        if (progress < target || PrefInfo::GetInt(shownKey, 0) != 0) {
            continue;
        }
        const std::string format = eng::Localization::Shared().Get(
            std::string(Loc::kAchievementTitlePrefix) + std::to_string(id), data->title);
        panel->QueueNotice({AchievementData::Format(format, std::to_string(target)), data->icon});
        PrefInfo::SetInt(shownKey, 1);
        return;
    }
}

void AchievementPanel::QueueNotice(Notice notice) {
    notices_.push_back(std::move(notice));
    if (!isNoticing_) {
        isNoticing_ = true;
        StartRoutine(DoNotices());
    }
}

eng::Routine AchievementPanel::DoNotices() {
    eng::GameObject* notice = notice_.Get();
    while (!notices_.empty() && notice != nullptr) {
        const Notice next = notices_.front();
        SetPanelLabel(noticeText_, next.text);
        if (eng::Image* icon = noticeIcon_.Get()) {
            icon->SetSprite(next.icon);
        }
        notice->SetActive(true);
        if (SoundManager* sounds = SoundManager::Instance()) {
            sounds->PlaySFX(SFX::correct, kNoticeSoundVolume);
        }
        for (float t = 0.0f; t < kNoticeSlideSeconds; t += time().unscaledDeltaTime) {
            PlaceNotice(EaseOut(t / kNoticeSlideSeconds));
            co_await eng::NextFrame{};
        }
        PlaceNotice(1.0f);
        co_await eng::WaitRealSeconds{kNoticeSeconds};
        for (float t = 0.0f; t < kNoticeSlideSeconds; t += time().unscaledDeltaTime) {
            PlaceNotice(1.0f - EaseOut(t / kNoticeSlideSeconds));
            co_await eng::NextFrame{};
        }
        notice->SetActive(false);
        notices_.pop_front();
    }
    isNoticing_ = false;
}

void AchievementPanel::PlaceNotice(float share) {
    eng::GameObject* notice = notice_.Get();
    eng::RectTransform* place =
        notice != nullptr ? notice->GetComponent<eng::RectTransform>() : nullptr;
    if (place != nullptr) {
        place->anchoredPosition.y = kNoticeRest + (1.0f - share) * kNoticeDrop;
    }
}

std::string AchievementPanel::noticeShown() const {
    const eng::GameObject* notice = notice_.Get();
    const eng::Label* text = noticeText_.Get();
    return notice != nullptr && notice->activeInHierarchy() && text != nullptr ? text->text
                                                                               : std::string{};
}

}  // namespace tovarra
