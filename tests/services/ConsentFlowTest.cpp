#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../app/AutomationTestRig.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/World.h"
#include "platform/StandInAdSdk.h"
#include "platform/StandInConsentService.h"
#include "services/GDPRHandler.h"
#include "services/MasterControl.h"
#include "services/MediationAdapter.h"
#include "services/ServiceSettings.h"

namespace tovarra {
namespace {

using eng::Json;
using testing::AutomationRig;

// The master object with the consent handler, the consent form answered by `script`; a
// stored text (none when empty) stands for an answer given in an earlier session.
class ConsentRig {
public:
    // The script and the stored text are set before the handler is added, so it finds them when it
    // starts. The rig is a member and therefore already built when the preference is written.
    explicit ConsentRig(ConsentScript script, const std::string& stored = {}) {
        StandInConsentService::SetScript(script);
        if (!stored.empty()) {
            PrefInfo::SetString(pref_keys::kAdditionalConsent, stored);
        }
        eng::GameObject& object = rig.app().world().CreateObject("Master");
        master = object.AddComponent<MasterControl>();
        handler = object.AddComponent<GDPRHandler>();
    }
    // Puts back the answer that other tests expect from the shared service.
    ~ConsentRig() { StandInConsentService::SetScript(ConsentScript::Given); }

    Json Consent() { return rig.Ask(R"({"cmd":"consent"})"); }
    void Advance(double seconds) {
        // to_string writes the number out in full, so 0.1 becomes 0.100000, which is valid JSON.
        rig.Ask(R"({"cmd":"advance","seconds":)" + std::to_string(seconds) + "}");
    }
    // "NO" is returned when nothing is stored; the text cases below treat it as no consent.
    std::string Stored() const { return PrefInfo::GetString(pref_keys::kAdditionalConsent, "NO"); }

    AutomationRig rig;
    MasterControl* master = nullptr;
    GDPRHandler* handler = nullptr;
};

// Taken from the settings, so the stored texts built with it name the provider of this app.
std::string Provider() {
    return ServiceSettings::Load().consentProviderId;
}

struct FlowCase {
    const char* name;
    ConsentScript answer;
    bool consent;
};

class ConsentFlowTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(ConsentFlowTest, TheAdsStartWithTheAnswerThePlayerGave) {
    ConsentRig consent(GetParam().answer);
    // No frame has run yet, so the ads must not have started ahead of the answer.
    EXPECT_FALSE(consent.master->adsController.checkInit());
    consent.Advance(0.1);
    const Json state = consent.Consent();
    ASSERT_EQ(state["ok"], true) << state.dump();
    EXPECT_EQ(state["adsInitialised"], true);
    // The answer is checked in the command's reply, in the master and in the handler, since each
    // reports it separately. Do-not-sell must be its exact opposite. A service error still lets
    // the ads start, but without consent.
    EXPECT_EQ(state["adConsent"], GetParam().consent);
    EXPECT_EQ(state["doNotSell"], !GetParam().consent);
    EXPECT_EQ(consent.master->adConsent(), GetParam().consent);
    EXPECT_EQ(consent.handler->isCMPConsent(), GetParam().consent);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentFlowTest,
                         ::testing::Values(FlowCase{"Given", ConsentScript::Given, true},
                                           FlowCase{"Refused", ConsentScript::Refused, false},
                                           FlowCase{"ServiceError", ConsentScript::Error, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConsentFlow, ARefusalIsKeptAndNotAskedAgainAfterALevelResult) {
    const std::string refused = StandInConsentService::AdditionalConsentFor(false, Provider());
    // The service would say yes if it were asked, while the stored text says no. A consent that
    // stays false after three results therefore shows that the form was not opened again.
    ConsentRig consent(ConsentScript::Given, refused);
    consent.Advance(0.1);
    EXPECT_TRUE(consent.master->adsController.checkInit());
    EXPECT_FALSE(consent.master->adConsent());
    for (int result = 0; result < 3; ++result) {
        consent.handler->CheckReloadCMP();
        consent.Advance(0.1);
    }
    EXPECT_EQ(consent.Stored(), refused) << "the stored answer is not wiped";
    EXPECT_FALSE(consent.master->adConsent()) << "nobody was asked, so nobody said yes";
}

TEST(ConsentFlow, AnEarlierYesStartsTheAdsWithoutAsking) {
    const std::string given = StandInConsentService::AdditionalConsentFor(true, Provider());
    // The reverse of the refusal case: the service would refuse, so a yes can come only from the
    // stored text.
    ConsentRig consent(ConsentScript::Refused, given);
    consent.Advance(0.1);
    EXPECT_TRUE(consent.master->adConsent());
    EXPECT_EQ(consent.Stored(), given);
}

TEST(ConsentFlow, AfterAServiceErrorTheNextResultAsksAgain) {
    ConsentRig consent(ConsentScript::Error);
    consent.Advance(0.1);
    ASSERT_TRUE(consent.master->adsController.checkInit());
    ASSERT_FALSE(consent.master->adConsent());
    ASSERT_TRUE(consent.Consent()["ok"] == true);
    // Changes the scripted answer while the game runs. Consent turns true only because
    // CheckReloadCMP asks again; after an error there is no answer to keep.
    ASSERT_EQ(consent.rig.Ask(R"({"cmd":"consent","answer":"given"})")["answer"], "given");
    consent.handler->CheckReloadCMP();
    consent.Advance(0.1);
    EXPECT_TRUE(consent.master->adConsent());
    EXPECT_TRUE(consent.handler->isCMPConsent());
}

TEST(ConsentCommand, RefusesAnUnknownAnswerAndChangesNothing) {
    ConsentRig consent(ConsentScript::Refused);
    const Json answer = consent.rig.Ask(R"({"cmd":"consent","answer":"maybe"})");
    EXPECT_EQ(answer["ok"], false);
    // The script set by the rig must survive the rejected command.
    EXPECT_EQ(StandInConsentService::script(), ConsentScript::Refused);
}

struct TextCase {
    const char* name;
    const char* text;
    bool consented;
};

class ConsentTextTest : public ::testing::TestWithParam<TextCase> {};

// Only the consented part counts; the length of the text says nothing.
TEST_P(ConsentTextTest, TheProviderMustBeAmongTheConsentedIds) {
    EXPECT_EQ(GDPRHandler::IsConsentedIn(GetParam().text, "2878"), GetParam().consented)
        << GetParam().text;
}

// A text has parts divided by "~": a version, the consented ids joined by dots, then the disclosed
// ids after "dv.". In "2~2878.1301~dv.9.21" the id is in the second part and counts; in
// "2~~dv.2878.9" it is just disclosed. Ids are compared whole, so 12878 and 28781 do not match
// 2878. "1~35.2878" has no disclosed part and still counts, while a bare "2878" has no consented
// part at all.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConsentTextTest,
    ::testing::Values(TextCase{"NothingStored", "NO", false}, TextCase{"Empty", "", false},
                      TextCase{"Consented", "2~2878.1301~dv.9.21", true},
                      TextCase{"ConsentedLast", "2~1.35.2878~dv.", true},
                      TextCase{"OnlyDisclosed", "2~~dv.2878.9", false},
                      TextCase{"DisclosedBesideOthers", "2~1.35~dv.2878", false},
                      TextCase{"LongerIdOnly", "2~12878.28781~dv.", false},
                      TextCase{"LongTextWithoutIt", "2~1.2.3.4.5.6.7.8.9~dv.10.11", false},
                      TextCase{"BareIdIsNoConsentText", "2878", false},
                      TextCase{"VersionOne", "1~35.2878", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MediationConsent, TheAdapterPassesOnOnlyTheConsentItWasGiven) {
    auto owned = std::make_unique<StandInAdSdk>(true);
    // The reference is taken before the pointer moves into the adapter. The adapter owns the SDK
    // from then on, so the reference is valid only while the adapter lives.
    StandInAdSdk& sdk = *owned;
    MediationAdapter adapter(std::move(owned), "key");
    MasterAdsController owner;
    adapter.Init(owner, {});
    EXPECT_FALSE(sdk.consent()) << "starting the SDK is no yes";
    // Do-not-sell is passed as text and is the opposite of consent, so before an answer it must
    // already read "true".
    EXPECT_EQ(sdk.metaData(MediationAdapter::kDoNotSellKey), "true");
    adapter.SetConsent(true);
    EXPECT_TRUE(sdk.consent());
    EXPECT_EQ(sdk.metaData(MediationAdapter::kDoNotSellKey), "false");
    // Taking consent back must change both values again, not just the first time they are set.
    adapter.SetConsent(false);
    EXPECT_FALSE(sdk.consent());
    EXPECT_EQ(sdk.metaData(MediationAdapter::kDoNotSellKey), "true");
}

}  // namespace
}  // namespace tovarra
