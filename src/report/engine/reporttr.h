#pragma once

#include <QCoreApplication>

namespace ReportEngine {

// The translation context of the engine's texts.
class Tr
{
    Q_DECLARE_TR_FUNCTIONS(ReportEngine)
};

} // namespace ReportEngine
