#pragma once

#include "texts.h"

#include <QString>

#include <array>

// Copies of the texts that the reports, the model names and the catalogue view
// read: 38 report texts and the 27 positions of the error list. Filled before
// the first window is created and again after every language switch, so the
// copies always follow the current language.
class TextCache
{
public:
    static constexpr int ReportTextCount = 38;
    static constexpr int ErrorListCount = 27;
    // Positions from here on hold no text.
    static constexpr int ErrorTextCount = 18;

    // The report texts in the order in which the cache keeps them.
    static const std::array<TextId, ReportTextCount> &reportTextIds();
    // The identifier whose text stands at an error-list position below ErrorTextCount.
    static TextId errorListId(int position);

    void fill();
    bool isFilled() const { return m_filled; }

    // The cached copy of a report text. The identifier must be one of reportTextIds().
    QString reportText(TextId id) const;
    // The text for bit `position` of errorFlags; empty for positions 18 to 26
    // and for positions outside the list.
    QString errorText(int position) const;

    // The cache of the running program. A test may fill it again after
    // installing another translation.
    static TextCache &instance();

private:
    std::array<QString, ReportTextCount> m_reportTexts;
    std::array<QString, ErrorListCount> m_errorTexts;
    bool m_filled = false;
};
