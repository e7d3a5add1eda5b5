#pragma once

#include <QString>

// The administrator key: a text file "KEY" whose first line starts with the
// 32-character administrator code.
namespace AdminKey {

inline constexpr char Code[] = "c3e1a9d07b5f2468e0d4c6a8b2f19735";
inline constexpr char FileName[] = "KEY";

// 1 when the KEY file in `currentDir` holds the code; only when that file
// cannot be opened, the KEY file in `programDir` decides. 0 otherwise.
int check(const QString &currentDir, const QString &programDir);

} // namespace AdminKey
