/*
 * Each component owns its children and points to its parent through a plain pointer. Paths are
 * built by walking up the parent chain, and lookups search the direct children only. The font
 * colour is kept in the layout object and is accepted only for text kinds.
 */
#include "reportcomponent.h"

#include "reportmodel.h"

namespace ReportEngine {

Component::Component(Type type, const QString &name, Component *parent)
    : m_type(type), m_name(name), m_parent(parent), m_setup(std::make_unique<ComponentLayout>())
{
}

Component::~Component() = default;

QString Component::path() const
{
    // Recurses up to the root, which contributes just its name: a page "Page1" under report
    // "ReportOK" gives "ReportOK.Page1".
    return m_parent ? m_parent->path() + QLatin1Char('.') + m_name : m_name;
}

Component *Component::child(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    // Linear search of the direct children only; if names repeat, the first child in project order
    // wins.
    for (const auto &child : m_children) {
        if (child->name() == name)
            return child.get();
    }
    return nullptr;
}

Component *Component::addChild(std::unique_ptr<Component> child)
{
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

bool Component::hasFont() const
{
    return m_type == Type::Text || m_type == Type::DataText;
}

QColor Component::fontColor() const
{
    return hasFont() ? m_setup->color : QColor();
}

void Component::setFontColor(const QColor &colour)
{
    // An invalid colour is ignored, so the previous colour stays in force.
    if (hasFont() && colour.isValid())
        m_setup->color = colour;
}

} // namespace ReportEngine
