/*
 * Shows the achievement rows and the wallet's balance, and separately announces reached tiers on
 * the shared toast. PostInit finds the parts by path and hides the view; SetUp later shows and
 * fills it, holding Home's isStarted until Deactive clears it. Check does not depend on the view
 * being open: it picks a tier and queues its notice, and a single DoNotices routine works through
 * the queue.
 */
#include "ui/AchievementPanel.h"

#include <algorithm>

#include "core/common/Loc.h"
#include "core/common/PrefInfo.h"
#include "economy/AchievementDataScripableObject.h"
#include "economy/CoinManager.h"
#include "economy/RewardEffect.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/Home.h"
#include "ui/SmallNoticePanel.h"
#include "ui/panels/CardPop.h"

namespace tovarra {
namespace {

constexpr const char* kCard = "View/Card/";

// A missing object or component gives an empty handle, so users of the result have to test it.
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
    // Dropping the old token first keeps a repeated PostInit from leaving two wallet listeners.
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
            // The order of these children matters, because ShowRows uses a row's position as the
            // achievement's id. A child without an AchievementRow takes up no position.
            if (AchievementRow* row = child->GetComponent<AchievementRow>()) {
                rows_.emplace_back(row);
            }
        }
    }
    view_ = PanelObject(root, "View");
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
    // isStarted works as a lock on the home screen: while it is set, by this panel or by something
    // else, the call does nothing. Without a Home the panel opens unguarded.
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
    // A pop left from an earlier opening is stopped first, so that two do not animate the same
    // card.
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
        // A row whose index has no achievement is hidden rather than left with old content.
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
    // Has to come before Deactive, which returns early while the panel still counts as open.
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

// Scans from the top tier down to the first unclaimed one and queues at most one notice. With
// targets 10, 50 and 100, progress 60 and nothing claimed or announced, the 100 tier is passed
// over and the 50 tier is queued; the next call finds that one marked and queues the 10 tier.
void AchievementPanel::Check(int id) {
    const AchievementData* data = AchievementDataScripableObject::Shipped().Get(id);
    AchievementPanel* panel = Instance();
    if (data == nullptr || panel == nullptr) {
        return;
    }
    const int progress = PrefInfo::GetAchivementProgress(id);
    // A negative stored level counts as nothing claimed, which keeps the tier index from going
    // below 0.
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
        // Marked when queued, not when shown, so progress stored while the notice waits does not
        // queue it again.
        PrefInfo::SetInt(shownKey, 1);
        return;
    }
}

void AchievementPanel::QueueNotice(Notice notice) {
    notices_.push_back(std::move(notice));
    // While the flag is set a running routine will reach the new entry by itself; a second one
    // would compete for the same toast.
    if (!isNoticing_) {
        isNoticing_ = true;
        StartRoutine(DoNotices());
    }
}

eng::Routine AchievementPanel::DoNotices() {
    // The shared toast shows one text at a time: each waits for the one before to go.
    while (!notices_.empty()) {
        SmallNoticePanel* toast = SmallNoticePanel::Instance();
        if (toast == nullptr) {
            notices_.clear();
            break;
        }
        toast->SetUp(notices_.front().text, notices_.front().icon);
        const eng::Handle<SmallNoticePanel> shown(toast);
        // The lambda holds a handle rather than the raw pointer, so a toast destroyed meanwhile
        // ends the wait.
        co_await eng::WaitWhile{[shown] { return shown && shown->isOpen(); }};
        // Removed only after the toast has closed, so noticesWaiting still counts the notice on
        // show.
        notices_.pop_front();
    }
    isNoticing_ = false;
}

// The toast is shared, so isNoticing_ is needed to tell an achievement's text from one put up by
// other code.
std::string AchievementPanel::noticeShown() const {
    const SmallNoticePanel* toast = SmallNoticePanel::Instance();
    const eng::Label* text = toast != nullptr ? toast->text.Get() : nullptr;
    return isNoticing_ && toast->isOpen() && text != nullptr ? text->text : std::string{};
}

}  // namespace tovarra
