#pragma once

#include <QString>

#include <cstdint>

// Builds one JSON object on one line, keeping the members in the order they
// are added (scripts and people read them in the record's order).
class JsonLine
{
public:
    JsonLine &add(const char *key, const QString &value);
    JsonLine &add(const char *key, std::uint64_t value);
    JsonLine &add(const char *key, std::int64_t value);
    JsonLine &add(const char *key, bool value);
    // A nested object, already built.
    JsonLine &addObject(const char *key, const JsonLine &object);
    QString text() const { return QLatin1Char('{') + m_body + QLatin1Char('}'); }

    static QString quoted(const QString &value);

private:
    void addKey(const char *key);
    QString m_body;
};
