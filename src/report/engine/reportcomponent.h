#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace ReportEngine {

struct ComponentLayout;

// One element of a loaded report project: a report, a page of a report, or a
// component on a page. A project owns its components; the program only looks
// them up and changes the font colour of text components.
class Component final
{
public:
    enum class Type
    {
        Report,
        Page,
        Text,     // static text
        DataText, // text of a parameter or of a connection column
        Line,
        Box,
        Image,   // picture file of the project
        Graphic, // picture from a connection column
    };

    Component(Type type, const QString &name, Component *parent);
    ~Component();
    Q_DISABLE_COPY_MOVE(Component)

    Type type() const { return m_type; }
    QString name() const { return m_name; }
    // The dotted path from the report, for example "ReportOK.Page1.dtTrocknung".
    QString path() const;
    Component *parent() const { return m_parent; }

    // Reports hold pages, pages hold components, in the order of the project file.
    const std::vector<std::unique_ptr<Component>> &children() const { return m_children; }
    Component *child(const QString &name) const;
    Component *addChild(std::unique_ptr<Component> child);

    // Text and data text components print in their font colour. Setting it
    // on another kind of component does nothing. The colour stays until it
    // is set again, also across executions.
    bool hasFont() const;
    QColor fontColor() const;
    void setFontColor(const QColor &colour);

    // The layout properties read from the project; for the engine itself.
    ComponentLayout &setup() { return *m_setup; }
    const ComponentLayout &setup() const { return *m_setup; }

private:
    Type m_type;
    QString m_name;
    Component *m_parent;
    std::unique_ptr<ComponentLayout> m_setup;
    std::vector<std::unique_ptr<Component>> m_children;
};

} // namespace ReportEngine
