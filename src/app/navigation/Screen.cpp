/*
 * Tracks whether a page is shown. close asks the navigator to pop it only while shown, and
 * markClosed signals just once.
 */
#include "Screen.h"

#include "Navigator.h"

Screen::Screen(const ScreenContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

void Screen::markClosed()
{
    if (!m_shown)
        return;
    m_shown = false;
    emit shownChanged();
}

void Screen::close(const QVariant &result)
{
    if (m_shown && m_context.navigator)
        m_context.navigator->pop(this, result);
}
