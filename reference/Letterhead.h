#pragma once

#include "report/Band.h"

#include <QList>
#include <QMarginsF>
#include <QString>

namespace reference {

// The firm's name as its printouts and its status bar carry it.
inline const QString FirmTitle = QStringLiteral("临江盈丰达贴合鞋材有限公司");
// The printable width of the firm's printouts on 210 mm wide paper, and their margins.
constexpr qreal LetterWidth = 190;
inline const QMarginsF LetterMargins{9.92, 9.9, 9.92, 9.9};

// The firm's texts that its printouts share. They belong to the installation:
// the group [firm] of the file FirmTextsFile beside the program sets them
// (keys name, address, telephone, fax), and a text it does not set keeps its
// default.
struct FirmTexts {
    QString name = FirmTitle;
    QString address = QStringLiteral("临江市工业园区盈丰路 8 号盈丰达大厦三楼");
    QString telephone = QStringLiteral("0000-0000000");
    QString fax = QStringLiteral("0000-0000001");

    // The texts a settings file holds, the defaults where it holds none.
    static FirmTexts readFrom(const QString &settingsFile);
};

inline const QString FirmTextsFile = QStringLiteral("yingfengda.ini");

// The firm's texts of this installation, read once from FirmTextsFile in the
// program's folder.
const FirmTexts &firmTexts();

// The head of a printout of the firm: the firm's name centred at the top,
// the document's title centred in bold under it.
struct Letterhead {
    QString title;
    QString firm = firmTexts().name;   // a printout may carry a variant of the firm's name
    qreal titleHeight = 10;     // mm
    qreal titleSize = 16;       // points
    qreal firmSize = 14;
    bool firmBold = false;
    qreal width = LetterWidth;
};

// The page header of that height: the letterhead, then the printout's own elements.
report::Band letterheadBand(const Letterhead &head, qreal height, const QList<report::Element> &below);

} // namespace reference
