#pragma once

#include <QString>

#include <cstdint>

// Model name printed in the reports: "KT390" and "KT390 Injection" follow the
// current language (cached texts), the other models have fixed names; empty
// for codes above 4.
QString ModelName(std::uint8_t machineType);
// Short model code that the catalogue inserts into the device number: "R8",
// "R6", "R4" for types 2 to 4, empty otherwise.
QString ModelCode(std::uint8_t machineType);

// Codes above this are not valid machine types.
constexpr std::uint8_t MaxMachineType = 4;
