#pragma once

#include <QString>

#include <array>

// Every translatable text of the program, by identifier. The value of an
// identifier is its resource id; the German text is the source language.
// Reading a text (tx) always yields it in the current language.
enum class TextId : quint16
{
    _SLschen = 65408,
    _SSindSieSicher = 65409,
    _SWollenSieWirklichDieKomplett = 65410,
    _SACHTUNG1 = 65411,
    _SDurch = 65412,
    _SLeitwertSchlusssplungSCm = 65413,
    _SReinigungsphase52CMin_abV222 = 65414,
    _SUmdrehungenSprharm1Min_abV222 = 65415,
    _SAktiv = 65416,
    _SInaktiv = 65417,
    _SAnzahlDerLogeintrge = 65424,
    _SSucheDateien = 65425,
    _SLese = 65426,
    _SVon = 65427,
    _SPrfe = 65428,
    _STemperatur = 65429,
    _SLeitwert = 65430,
    _SLadeBlock = 65431,
    _SImportierterProzess = 65432,
    _SBitteWarten = 65433,
    _SVEberwachung = 65434,
    _SEnthrtungsanlage = 65435,
    _SProzessdauerMin = 65436,
    _SLeitwertNachTabzugabeSCm = 65437,
    _SAlleMarkiertenEintrgeDrucken = 65438,
    _SEsKnnenNurEinzelneEintrge = 65439,
    _SDatumUnterschrift = 65440,
    _SVerzeichnisWhlen1 = 65441,
    _SDieDatenbankWurdeErfolgreich = 65442,
    _SDieDatenbankWirdKomplettber = 65443,
    _SDieDatenbankWurdeErfolgreich1 = 65444,
    _SVEPatrone = 65445,
    _SWechselVEPatrone = 65446,
    _SVELeitwert = 65447,
    _SGertenummer = 65448,
    _SServiceKit = 65449,
    _SPrfprogramm = 65450,
    _SServiceprogramm = 65451,
    _SServiceOK = 65452,
    _SServiceFEHLER = 65453,
    _SPrfungOK = 65454,
    _SPrfungFehler = 65455,
    _STemperaturfhlerKammer = 65456,
    _SInternerFehler = 65457,
    _SInjektionspumpe = 65458,
    _SLeitwertZuHoch = 65459,
    _SSplarmDrehtNicht = 65460,
    _SProzeWurdeHndischAbgebroche = 65461,
    _STrverriegelungDefekt = 65462,
    _SFilterwechsel = 65463,
    _SGewechseltVonUserAdmin = 65464,
    _SReinigungsphase52CMin = 65465,
    _SDesinfektionsphaseSollXM = 65466,
    _SFILTERWECHSEL1 = 65467,
    _SVersion = 65468,
    _SAbgebrochenVonUserAdmin = 65469,
    _SChargeFreigegeben = 65470,
    _SChargeNICHTFreigegeben = 65471,
    _SReinigung = 65472,
    _STrocknung = 65473,
    _SDesinfektionA0WertSoll300 = 65474,
    _SFehlermeldungen = 65475,
    _SUmdrehungenSprharmSollUp = 65476,
    _SberflutungsschalterAktiv = 65477,
    _SStromausfall = 65478,
    _STreWurdeGeffnet = 65479,
    _SKeineFrischwasserzufuhr = 65480,
    _SFrischwasserzulaufBeiGeschloss = 65481,
    _SUmwlzpumpeDefekt = 65482,
    _Sbertemperatur = 65483,
    _SUntertemperatur = 65484,
    _SLaugenpumpeBlockiert = 65485,
    _SKeineProzesschemieErkannt = 65486,
    _STemperaturfhlerHeizung = 65487,
    _SEreignisProtokoll = 65488,
    _SGerteNr = 65489,
    _SKT390 = 65490,
    _SKT390Injection = 65491,
    _SChargeNrZyklus = 65492,
    _SStartzeitpunkt = 65493,
    _SDatum = 65494,
    _SZeit = 65495,
    _SGestartetVonUserAdmin = 65496,
    _STrVerriegeltProgrammstart = 65497,
    _Sffnungszeitpunkt = 65498,
    _SAbbruch = 65499,
    _SBeendetGeffnetVonUserA = 65500,
    _SStandzeitNachProzessendeTr = 65501,
    _SWasserbeschaffenheitSCm = 65502,
    _STab = 65503,
    _SBitteWhlenSieEinProtokollA = 65504,
    _SDieLogdateienWurdenImportiert = 65505,
    _SInformation1 = 65506,
    _SEsWurdenKeineLogdateienImpor = 65507,
    _SInformation2 = 65508,
    _SKeineAntwortVomGeraet = 65509,
    _SDirektverbindungNichtMoeglich = 65510,
    _SEsIstEinFehlerAufgetreten = 65511,
    _SStart = 65512,
    _SZyklusnummer = 65513,
    _SDruckdatum = 65514,
    _SReinigungDesinfektion = 65515,
    _SOptimal = 65516,
    _SNichtOptimal = 65517,
    _SReinigungUndDesinfektionWurde = 65518,
    _SProtokoll = 65519,
    _SVerzeichnisWhlen = 65520,
    _SAchtung = 65521,
    _SSieHabenDenPfadGendert = 65522,
    _SWollenSieBereitsVorhandeneLo = 65523,
    _SGerteGefunden = 65524,
    _SDevicename = 65525,
    _SKeineAntwortVomGert = 65526,
    _SBitteRichtenSieDenDruckerEi = 65527,
    _SInformation = 65528,
    _SDieLogdateiIstFehlerhaft = 65529,
    _SFehler = 65530,
    _SDieDateiWurdeNichtGefunden = 65531,
    _SOK = 65532,
    _SFEHLER2 = 65533,
    _SGut = 65534,
    _SSchlecht = 65535,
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
