/*
 * Points the tool's output and error streams at temporary files instead of a terminal, then reads
 * both files back into a CliOutput once the run returns. Tests can compare the raw bytes or,
 * through json(), one parsed object per non-empty output line.
 */
#pragma once

#include "cli.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include <cstdio>

// Runs the command-line tool in-process and collects what it writes.
struct CliOutput
{
    int status = -1;
    QByteArray out;
    QByteArray err;

    // Standard output as one JSON object per line.
    QList<QJsonObject> json() const
    {
        QList<QJsonObject> objects;
        for (const QByteArray &line : out.split('\n')) {
            if (line.isEmpty())
                continue;
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
            if (error.error != QJsonParseError::NoError)
                qWarning("not JSON: %s", line.constData());
            // A line that fails to parse is warned about but still appended, as an empty object,
            // so the list keeps one entry per non-empty line and size checks still count lines.
            objects << doc.object();
        }
        return objects;
    }
};

inline CliOutput runCli(const QStringList &arguments)
{
    std::FILE *out = std::tmpfile();
    std::FILE *err = std::tmpfile();
    CliOutput o;
    o.status = Cli::run(arguments, Cli::Streams{out, err});
    for (auto [file, target] : {std::pair{out, &o.out}, std::pair{err, &o.err}}) {
        // The tool wrote through this same FILE, so buffered bytes are flushed and the position
        // rewound to the start before reading; fclose also deletes the file, as tmpfile files are
        // removed on close.
        std::fflush(file);
        std::rewind(file);
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, file)) > 0)
            target->append(buf, qsizetype(n));
        std::fclose(file);
    }
    return o;
}
