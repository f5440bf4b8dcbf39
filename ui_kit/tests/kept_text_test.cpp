/*
 * Compares KeptText with QPainter::drawText pixel by pixel, on images painted in memory without a
 * window. Both ways of drawing go through one helper that gives them the same canvas, pen and
 * hints, so a difference comes from the text drawing alone. One test repeats a draw with the same
 * inputs; the other keeps one object while its text and font change.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <functional>
#include <vector>

#include "ui_kit/icons.h"
#include "ui_kit/kept_text.h"

namespace ui_kit {
namespace {

struct Case {
  const char* name;
  QString text;
  QFont font;
  QRectF box;
  int flags;
};

QFont pixelFont(int size, QFont::Weight weight = QFont::Normal) {
  QFont font;
  font.setPixelSize(size);
  font.setWeight(weight);
  return font;
}

// The canvas is 240 by 60 logical units: at ratio 2 it has 480 by 120 pixels, while the callback
// keeps using the same coordinates. It is filled first because a new QImage holds uninitialised
// pixels.
QImage painted(qreal pixelRatio, const std::function<void(QPainter&)>& draw) {
  QImage image(QSize(240, 60) * pixelRatio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(pixelRatio);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor::fromRgb(0x0F172A));
  draw(painter);
  return image;
}

// A kept line must draw the very pixels drawText draws, the first time and
// from the kept shaping after, or the screens would change.
TEST(KeptText, DrawsTheSamePixelsAsDrawTextFirstAndWhenKept) {
  // The boxes vary alignment, fractional origins such as 10.5 and 100.25, and room: one is 12 high
  // for a 15 pixel font.
  const std::vector<Case> cases{
      {"centred",
       QStringLiteral("Pay"),
       pixelFont(16, QFont::Bold),
       {10.5, 4, 120, 40},
       Qt::AlignCenter},
      {"left",
       QStringLiteral("Сохранить"),
       pixelFont(15, QFont::Bold),
       {13, 8, 200, 20},
       Qt::AlignLeft | Qt::AlignVCenter},
      {"right with a trailing space",
       QStringLiteral("12 500 UZS "),
       pixelFont(12),
       {0, 0, 230, 30},
       Qt::AlignRight | Qt::AlignVCenter},
      {"bottom",
       QStringLiteral("Saqlanmoqda..."),
       pixelFont(11),
       {3, 2, 150, 50},
       Qt::AlignBottom | Qt::AlignHCenter},
      {"clipped",
       QStringLiteral("A name far longer than its room"),
       pixelFont(15, QFont::Bold),
       {20, 10, 90, 12},
       Qt::AlignLeft | Qt::AlignVCenter},
      {"icon ligature",
       iconLigature(Icon::shoppingBag),
       iconFont(20),
       {100.25, 20, 20, 20},
       Qt::AlignCenter},
      {"mnemonic goes to drawText",
       QStringLiteral("&Save\tnow"),
       pixelFont(14),
       {0, 0, 200, 40},
       Qt::AlignCenter | Qt::TextShowMnemonic},
  };
  for (const qreal pixelRatio : {1.0, 2.0}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(pixelRatio));
      const QImage expected = painted(pixelRatio, [&](QPainter& p) {
        p.setFont(c.font);
        p.drawText(c.box, c.flags, c.text);
      });
      // A fresh object for each case and ratio makes paint 0 the first draw and paint 1 the
      // repeat, with no state carried over between cases.
      KeptText kept;
      for (int paint = 0; paint < 2; ++paint) {
        const QImage got = painted(pixelRatio, [&](QPainter& p) {
          p.setFont(c.font);
          kept.draw(p, c.box, c.flags, c.text);
        });
        EXPECT_EQ(got, expected) << "paint " << paint;
      }
    }
  }
}

TEST(KeptText, ShapesAgainWhenTheTextOrTheFontChanges) {
  // The same object serves the three kept draws, so a stale shaping would show; the reference
  // draws never touch it.
  KeptText kept;
  const QRectF box(0, 0, 200, 40);
  const auto draw = [&](const QString& text, const QFont& font, bool keptOne) {
    return painted(1, [&](QPainter& p) {
      p.setFont(font);
      if (keptOne) {
        kept.draw(p, box, Qt::AlignCenter, text);
      } else {
        p.drawText(box, Qt::AlignCenter, text);
      }
    });
  };
  EXPECT_EQ(draw(QStringLiteral("Save"), pixelFont(16), true),
            draw(QStringLiteral("Save"), pixelFont(16), false));
  EXPECT_EQ(draw(QStringLiteral("Saved"), pixelFont(16), true),
            draw(QStringLiteral("Saved"), pixelFont(16), false));
  // The text stays the same here and the font alone differs, so a check of the text alone would
  // keep the 16 pixel shaping and fail.
  EXPECT_EQ(draw(QStringLiteral("Saved"), pixelFont(20, QFont::Bold), true),
            draw(QStringLiteral("Saved"), pixelFont(20, QFont::Bold), false));
}

}  // namespace
}  // namespace ui_kit
