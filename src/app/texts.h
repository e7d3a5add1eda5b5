#pragma once

#include <QString>

#include <array>

// Every translatable text of the program, by identifier. The value of an
// identifier is its resource id; the German text is the source language.
// Reading a text (tx) always yields it in the current language. Each
// enumerator is the text's name with its leading underscore left off (C++
// reserves such names): TextId::SLschen is "_SLschen", which stays the
// translation's disambiguation and what Texts::identifier returns.
enum class TextId : quint16
{
    SLschen = 65408,
    SSindSieSicher = 65409,
    SWollenSieWirklichDieKomplett = 65410,
    SACHTUNG1 = 65411,
    SDurch = 65412,
    SLeitwertSchlusssplungSCm = 65413,
    SReinigungsphase52CMin_abV222 = 65414,
    SUmdrehungenSprharm1Min_abV222 = 65415,
    SAktiv = 65416,
    SInaktiv = 65417,
    SAnzahlDerLogeintrge = 65424,
    SSucheDateien = 65425,
    SLese = 65426,
    SVon = 65427,
    SPrfe = 65428,
    STemperatur = 65429,
    SLeitwert = 65430,
    SLadeBlock = 65431,
    SImportierterProzess = 65432,
    SBitteWarten = 65433,
    SVEberwachung = 65434,
    SEnthrtungsanlage = 65435,
    SProzessdauerMin = 65436,
    SLeitwertNachTabzugabeSCm = 65437,
    SAlleMarkiertenEintrgeDrucken = 65438,
    SEsKnnenNurEinzelneEintrge = 65439,
    SDatumUnterschrift = 65440,
    SVerzeichnisWhlen1 = 65441,
    SDieDatenbankWurdeErfolgreich = 65442,
    SDieDatenbankWirdKomplettber = 65443,
    SDieDatenbankWurdeErfolgreich1 = 65444,
    SVEPatrone = 65445,
    SWechselVEPatrone = 65446,
    SVELeitwert = 65447,
    SGertenummer = 65448,
    SServiceKit = 65449,
    SPrfprogramm = 65450,
    SServiceprogramm = 65451,
    SServiceOK = 65452,
    SServiceFEHLER = 65453,
    SPrfungOK = 65454,
    SPrfungFehler = 65455,
    STemperaturfhlerKammer = 65456,
    SInternerFehler = 65457,
    SInjektionspumpe = 65458,
    SLeitwertZuHoch = 65459,
    SSplarmDrehtNicht = 65460,
    SProzeWurdeHndischAbgebroche = 65461,
    STrverriegelungDefekt = 65462,
    SFilterwechsel = 65463,
    SGewechseltVonUserAdmin = 65464,
    SReinigungsphase52CMin = 65465,
    SDesinfektionsphaseSollXM = 65466,
    SFILTERWECHSEL1 = 65467,
    SVersion = 65468,
    SAbgebrochenVonUserAdmin = 65469,
    SChargeFreigegeben = 65470,
    SChargeNICHTFreigegeben = 65471,
    SReinigung = 65472,
    STrocknung = 65473,
    SDesinfektionA0WertSoll300 = 65474,
    SFehlermeldungen = 65475,
    SUmdrehungenSprharmSollUp = 65476,
    SberflutungsschalterAktiv = 65477,
    SStromausfall = 65478,
    STreWurdeGeffnet = 65479,
    SKeineFrischwasserzufuhr = 65480,
    SFrischwasserzulaufBeiGeschloss = 65481,
    SUmwlzpumpeDefekt = 65482,
    Sbertemperatur = 65483,
    SUntertemperatur = 65484,
    SLaugenpumpeBlockiert = 65485,
    SKeineProzesschemieErkannt = 65486,
    STemperaturfhlerHeizung = 65487,
    SEreignisProtokoll = 65488,
    SGerteNr = 65489,
    SKT390 = 65490,
    SKT390Injection = 65491,
    SChargeNrZyklus = 65492,
    SStartzeitpunkt = 65493,
    SDatum = 65494,
    SZeit = 65495,
    SGestartetVonUserAdmin = 65496,
    STrVerriegeltProgrammstart = 65497,
    Sffnungszeitpunkt = 65498,
    SAbbruch = 65499,
    SBeendetGeffnetVonUserA = 65500,
    SStandzeitNachProzessendeTr = 65501,
    SWasserbeschaffenheitSCm = 65502,
    STab = 65503,
    SBitteWhlenSieEinProtokollA = 65504,
    SDieLogdateienWurdenImportiert = 65505,
    SInformation1 = 65506,
    SEsWurdenKeineLogdateienImpor = 65507,
    SInformation2 = 65508,
    SKeineAntwortVomGeraet = 65509,
    SDirektverbindungNichtMoeglich = 65510,
    SEsIstEinFehlerAufgetreten = 65511,
    SStart = 65512,
    SZyklusnummer = 65513,
    SDruckdatum = 65514,
    SReinigungDesinfektion = 65515,
    SOptimal = 65516,
    SNichtOptimal = 65517,
    SReinigungUndDesinfektionWurde = 65518,
    SProtokoll = 65519,
    SVerzeichnisWhlen = 65520,
    SAchtung = 65521,
    SSieHabenDenPfadGendert = 65522,
    SWollenSieBereitsVorhandeneLo = 65523,
    SGerteGefunden = 65524,
    SDevicename = 65525,
    SKeineAntwortVomGert = 65526,
    SBitteRichtenSieDenDruckerEi = 65527,
    SInformation = 65528,
    SDieLogdateiIstFehlerhaft = 65529,
    SFehler = 65530,
    SDieDateiWurdeNichtGefunden = 65531,
    SOK = 65532,
    SFEHLER2 = 65533,
    SGut = 65534,
    SSchlecht = 65535,
};

namespace Texts {

constexpr int Count = 122;

// The translation context under which lupdate collects the text table.
inline constexpr char Context[] = "Prjconst";

QString tx(TextId id);
// The German source text, whatever the current language.
QString sourceText(TextId id);
// The identifier as written in the code, for example "_SDieLogdateiIstFehlerhaft".
const char *identifier(TextId id);
// All identifiers in the order of their resource ids.
const std::array<TextId, Count> &all();

} // namespace Texts

using Texts::tx;
