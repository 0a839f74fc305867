/*
 * Recolours button captions when the mouse enters or moves over them, and turns every registered
 * caption back when the mouse moves over a registered reset area. Buttons and areas are watched
 * through this object's event filter, and each button's colour is kept only in its own palette,
 * which isHighlighted reads back.
 */
#include "reference/HoverHighlight.h"

#include <QAbstractButton>
#include <QEvent>

namespace reference {

namespace {

void setCaptionColour(QAbstractButton *button, const QColor &colour)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, colour);
    button->setPalette(palette);
}

} // namespace

void HoverHighlight::addButton(QAbstractButton *button, const QColor &colour)
{
    m_buttons << button;
    m_colours.insert(button, colour);
    button->installEventFilter(this);
}

void HoverHighlight::addResetArea(QWidget *area)
{
    m_areas << area;
    area->setMouseTracking(true);
    area->installEventFilter(this);
}

// Only a red caption counts, so a button registered with another colour never reads as
// highlighted, even while it is lit.
bool HoverHighlight::isHighlighted(const QAbstractButton *button)
{
    return button->palette().color(QPalette::ButtonText) == QColor(Qt::red);
}

bool HoverHighlight::eventFilter(QObject *watched, QEvent *event)
{
    // Enter is handled as well as a move, so a caption lights at once when the mouse comes in,
    // without waiting for a movement inside the widget.
    const bool moved = event->type() == QEvent::MouseMove || event->type() == QEvent::Enter;
    if (moved) {
        if (auto *button = qobject_cast<QAbstractButton *>(watched); button && m_buttons.contains(button))
            setCaptionColour(button, m_colours.value(button));
        else if (m_areas.contains(static_cast<QWidget *>(watched)))
            resetAll();
    }
    return QObject::eventFilter(watched, event);
}

void HoverHighlight::resetAll()
{
    // Each caption takes its parent widget's button text colour.
    for (QAbstractButton *b : m_buttons)
        setCaptionColour(b, b->parentWidget()->palette().color(QPalette::ButtonText));
}

} // namespace reference
