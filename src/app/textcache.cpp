/*
 * Keeps translated copies of two fixed text lists: the report texts and the error texts indexed by
 * errorFlags bit. fill translates every listed identifier through tx into the two arrays and marks
 * the cache filled. reportText finds an identifier's slot by its place in kReportTexts, and
 * errorText reads a slot by bit position. fill must run before reportText is used, and again after
 * the translator changes, because the copies do not follow it on their own.
 */
#include "textcache.h"

#include <algorithm>

namespace {

// The order here fixes each report text's slot in m_reportTexts. reportText searches this same
// array to find the slot again.
constexpr std::array<TextId, TextCache::ReportTextCount> kReportTexts = {
    TextId::SProtokoll,
    TextId::SGerteNr,
    TextId::SKT390,
    TextId::SKT390Injection,
    TextId::SChargeNrZyklus,
    TextId::SStartzeitpunkt,
    TextId::SDatum,
    TextId::SZeit,
    TextId::SGestartetVonUserAdmin,
    TextId::STrVerriegeltProgrammstart,
    TextId::Sffnungszeitpunkt,
    TextId::SAbbruch,
    TextId::SBeendetGeffnetVonUserA,
    TextId::SStandzeitNachProzessendeTr,
    TextId::SWasserbeschaffenheitSCm,
    TextId::STab,
    TextId::SReinigung,
    TextId::STrocknung,
    TextId::SDesinfektionA0WertSoll300,
    TextId::SFehlermeldungen,
    TextId::SUmdrehungenSprharmSollUp,
    TextId::SFilterwechsel,
    TextId::SGewechseltVonUserAdmin,
    TextId::SReinigungsphase52CMin,
    TextId::SDesinfektionsphaseSollXM,
    TextId::SVersion,
    TextId::SAbgebrochenVonUserAdmin,
    TextId::SChargeFreigegeben,
    TextId::SChargeNICHTFreigegeben,
    TextId::SDatumUnterschrift,
    TextId::SEreignisProtokoll,
    TextId::SWechselVEPatrone,
    TextId::SVELeitwert,
    TextId::SServiceKit,
    TextId::SPrfprogramm,
    TextId::SServiceprogramm,
    TextId::SReinigungsphase52CMin_abV222,
    TextId::SUmdrehungenSprharm1Min_abV222,
};

// Position i is the text for bit i of errorFlags.
constexpr std::array<TextId, TextCache::ErrorTextCount> kErrorTexts = {
    TextId::SberflutungsschalterAktiv,
    TextId::SStromausfall,
    TextId::STreWurdeGeffnet,
    TextId::SKeineFrischwasserzufuhr,
    TextId::SFrischwasserzulaufBeiGeschloss,
    TextId::SUmwlzpumpeDefekt,
    TextId::Sbertemperatur,
    TextId::SUntertemperatur,
    TextId::SLaugenpumpeBlockiert,
    TextId::SKeineProzesschemieErkannt,
    TextId::STemperaturfhlerHeizung,
    TextId::STemperaturfhlerKammer,
    TextId::SInternerFehler,
    TextId::SInjektionspumpe,
    TextId::SLeitwertZuHoch,
    TextId::SSplarmDrehtNicht,
    TextId::SProzeWurdeHndischAbgebroche,
    TextId::STrverriegelungDefekt,
};

} // namespace

const std::array<TextId, TextCache::ReportTextCount> &TextCache::reportTextIds()
{
    return kReportTexts;
}

TextId TextCache::errorListId(int position)
{
    // Only the 18 positions that carry a text are valid here, unlike errorText, which accepts all
    // 27.
    Q_ASSERT(position >= 0 && position < ErrorTextCount);
    return kErrorTexts[size_t(position)];
}

void TextCache::fill()
{
    for (size_t i = 0; i < kReportTexts.size(); ++i)
        m_reportTexts[i] = tx(kReportTexts[i]);
    // Positions 18 to 26 of the 27 get an empty string, so errorText returns empty for them.
    for (size_t i = 0; i < m_errorTexts.size(); ++i)
        m_errorTexts[i] = i < kErrorTexts.size() ? tx(kErrorTexts[i]) : QString();
    m_filled = true;
}

QString TextCache::reportText(TextId id) const
{
    // A linear search over the 38 identifiers. The offset found is also the slot in m_reportTexts.
    const auto it = std::find(kReportTexts.begin(), kReportTexts.end(), id);
    Q_ASSERT_X(it != kReportTexts.end(), "TextCache::reportText", "not a cached report text");
    // An identifier outside the list gets past the assert only in builds without asserts. It is
    // then translated live instead of being read from the cache.
    if (it == kReportTexts.end())
        return tx(id);
    // A cache that was never filled would print empty lines on a record.
    Q_ASSERT_X(m_filled, "TextCache::reportText", "the text cache has not been filled");
    return m_reportTexts[size_t(it - kReportTexts.begin())];
}

QString TextCache::errorText(int position) const
{
    // The bound is the full list of 27, so positions 18 to 26 give the empty strings that fill
    // stored. Before fill, every position gives an empty string.
    if (position < 0 || position >= ErrorListCount)
        return QString();
    return m_errorTexts[size_t(position)];
}

TextCache &TextCache::instance()
{
    // A function-local static, constructed on the first call. C++ runs that construction once,
    // even with concurrent first callers.
    static TextCache cache;
    return cache;
}
