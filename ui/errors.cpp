#include "ui/errors.h"

#include "ui/dialogs.h"

#include <limits>

namespace ui {

bool guard(const std::function<void()> &fn)
{
    try {
        fn();
        return true;
    } catch (const RuntimeError &e) {
        showRuntimeError(e.text());
        return false;
    }
}

bool tryStrToInt(const QString &text, int &out)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() != text.size())
        return false; // the runtime accepts no surrounding blanks
    bool ok = false;
    qlonglong v = 0;
    int sign = 1;
    QStringView body(t);
    if (body.startsWith(QLatin1Char('-')) || body.startsWith(QLatin1Char('+'))) {
        sign = body.front() == QLatin1Char('-') ? -1 : 1;
        body = body.mid(1);
    }
    if (body.startsWith(QLatin1Char('$')))
        v = body.mid(1).toLongLong(&ok, 16);
    else if (body.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = body.mid(2).toLongLong(&ok, 16);
    else if (!body.isEmpty() && body.front().isDigit())
        v = body.toLongLong(&ok, 10);
    if (!ok)
        return false;
    for (QChar c : body) // no inner signs or blanks
        if (c == QLatin1Char('+') || c == QLatin1Char('-') || c.isSpace())
            return false;
    v *= sign;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    out = int(v);
    return true;
}

int strToInt(const QString &text)
{
    int v = 0;
    if (!tryStrToInt(text, v))
        throw ConvertError(text);
    return v;
}

int checkedAdd(int a, int b)
{
    int r = 0;
    if (__builtin_add_overflow(a, b, &r))
        throw OverflowError();
    return r;
}

} // namespace ui
