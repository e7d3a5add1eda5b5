#include "textcache.h"

#include <algorithm>

namespace {

constexpr std::array<TextId, TextCache::ReportTextCount> kReportTexts = {
    TextId::_SProtokoll,
    TextId::_SGerteNr,
    TextId::_SKT390,
    TextId::_SKT390Injection,
    TextId::_SChargeNrZyklus,
    TextId::_SStartzeitpunkt,
    TextId::_SDatum,
    TextId::_SZeit,
    TextId::_SGestartetVonUserAdmin,
    TextId::_STrVerriegeltProgrammstart,
    TextId::_Sffnungszeitpunkt,
    TextId::_SAbbruch,
    TextId::_SBeendetGeffnetVonUserA,
    TextId::_SStandzeitNachProzessendeTr,
    TextId::_SWasserbeschaffenheitSCm,
    TextId::_STab,
    TextId::_SReinigung,
    TextId::_STrocknung,
    TextId::_SDesinfektionA0WertSoll300,
    TextId::_SFehlermeldungen,
    TextId::_SUmdrehungenSprharmSollUp,
    TextId::_SFilterwechsel,
    TextId::_SGewechseltVonUserAdmin,
    TextId::_SReinigungsphase52CMin,
    TextId::_SDesinfektionsphaseSollXM,
    TextId::_SVersion,
    TextId::_SAbgebrochenVonUserAdmin,
    TextId::_SChargeFreigegeben,
    TextId::_SChargeNICHTFreigegeben,
    TextId::_SDatumUnterschrift,
    TextId::_SEreignisProtokoll,
    TextId::_SWechselVEPatrone,
    TextId::_SVELeitwert,
    TextId::_SServiceKit,
    TextId::_SPrfprogramm,
    TextId::_SServiceprogramm,
    TextId::_SReinigungsphase52CMin_abV222,
    TextId::_SUmdrehungenSprharm1Min_abV222,
};

// Position i is the text for bit i of errorFlags.
constexpr std::array<TextId, TextCache::ErrorTextCount> kErrorTexts = {
    TextId::_SberflutungsschalterAktiv,
    TextId::_SStromausfall,
    TextId::_STreWurdeGeffnet,
    TextId::_SKeineFrischwasserzufuhr,
    TextId::_SFrischwasserzulaufBeiGeschloss,
    TextId::_SUmwlzpumpeDefekt,
    TextId::_Sbertemperatur,
    TextId::_SUntertemperatur,
    TextId::_SLaugenpumpeBlockiert,
    TextId::_SKeineProzesschemieErkannt,
    TextId::_STemperaturfhlerHeizung,
    TextId::_STemperaturfhlerKammer,
    TextId::_SInternerFehler,
    TextId::_SInjektionspumpe,
    TextId::_SLeitwertZuHoch,
    TextId::_SSplarmDrehtNicht,
    TextId::_SProzeWurdeHndischAbgebroche,
    TextId::_STrverriegelungDefekt,
};

} // namespace

const std::array<TextId, TextCache::ReportTextCount> &TextCache::reportTextIds()
{
    return kReportTexts;
}

TextId TextCache::errorListId(int position)
{
    Q_ASSERT(position >= 0 && position < ErrorTextCount);
    return kErrorTexts[size_t(position)];
}

void TextCache::fill()
{
    for (size_t i = 0; i < kReportTexts.size(); ++i)
        m_reportTexts[i] = tx(kReportTexts[i]);
    for (size_t i = 0; i < m_errorTexts.size(); ++i)
        m_errorTexts[i] = i < kErrorTexts.size() ? tx(kErrorTexts[i]) : QString();
    m_filled = true;
}

QString TextCache::reportText(TextId id) const
{
    const auto it = std::find(kReportTexts.begin(), kReportTexts.end(), id);
    Q_ASSERT_X(it != kReportTexts.end(), "TextCache::reportText", "not a cached report text");
    if (it == kReportTexts.end())
        return tx(id);
    // A cache that was never filled would print empty lines on a record.
    Q_ASSERT_X(m_filled, "TextCache::reportText", "the text cache has not been filled");
    return m_reportTexts[size_t(it - kReportTexts.begin())];
}

QString TextCache::errorText(int position) const
{
    if (position < 0 || position >= ErrorListCount)
        return QString();
    return m_errorTexts[size_t(position)];
}

TextCache &TextCache::instance()
{
    static TextCache cache;
    return cache;
}
