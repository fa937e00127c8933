#include "TestSupport.h"
#include "UnitQKButtons.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

using BT = TQKColorButton::TEnumButtonType;

struct PresetCase {
  BT type;
  QRgb normal, enter, press, side, sideActive, font;
};

TEST(ColorButton, CreatedInCodeIsPrimaryBlueWithItsCaption) {
  TQKColorButton b;
  EXPECT_EQ(b.ButtonType(), BT::Primary);
  EXPECT_EQ(b.text(), QStringLiteral("颜色按钮"));
  EXPECT_EQ(b.size(), QSize(100, 30));
  EXPECT_EQ(b.CurrentFill().rgba(), 0xFF337AB7u);
}

TEST(ColorButton, PresetsLoadTheirColours) {
  const PresetCase cases[] = {
      {BT::Default, 0xFFFFFFFF, 0xFFE6E6E6, 0xFFD4D4D4, 0xFFCCCCCC, 0xFFADADAD, 0xFF000000},
      {BT::Primary, 0xFF337AB7, 0xFF286090, 0xFF204D74, 0xFF2E6DA4, 0xFF204D74, 0xFFFFFFFF},
      {BT::Success, 0xFF5CB85C, 0xFF449D44, 0xFF398439, 0xFF4CAE4C, 0xFF398439, 0xFFFFFFFF},
      {BT::Info, 0xFF5BC0DE, 0xFF31B0D5, 0xFF269ABC, 0xFF46B8DA, 0xFF269ABC, 0xFFFFFFFF},
      {BT::Warning, 0xFFF0AD4E, 0xFFEC971F, 0xFFD58512, 0xFFEEA236, 0xFFD58512, 0xFFFFFFFF},
      {BT::Danger, 0xFFD9534F, 0xFFC9302C, 0xFFAC2925, 0xFFD43F3A, 0xFFAC2925, 0xFFFFFFFF},
  };
  for (const PresetCase& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    TQKColorButton b;
    b.SetButtonType(c.type == BT::Primary ? BT::Danger : BT::Primary);  // start from another type
    b.SetButtonType(c.type);
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(b.Color_Normal().rgba(), c.normal);
    EXPECT_EQ(b.Color_Enter().rgba(), c.enter);
    EXPECT_EQ(b.Color_Press().rgba(), c.press);
    EXPECT_EQ(b.Color_SideNormal().rgba(), c.side);
    EXPECT_EQ(b.Color_SideEnter().rgba(), c.sideActive);
    EXPECT_EQ(b.Color_SidePress().rgba(), c.sideActive);
    EXPECT_EQ(b.Color_FontNormal().rgba(), c.font);
    EXPECT_EQ(b.Color_FontEnter().rgba(), c.font);
    EXPECT_EQ(b.Color_FontPress().rgba(), c.font);
    EXPECT_EQ(b.CurrentFill().rgba(), c.normal);
  }
}

TEST(ColorButton, NewTypeReplacesExplicitColoursSameTypeKeepsThem) {
  TQKColorButton b;
  b.SetColor_Normal(QColor::fromRgba(0xFF123456));
  b.SetButtonType(BT::Primary);
  EXPECT_EQ(b.Color_Normal().rgba(), 0xFF123456u);
  b.SetButtonType(BT::Default);
  EXPECT_EQ(b.Color_Normal().rgba(), 0xFFFFFFFFu);
  EXPECT_EQ(b.Color_FontNormal().rgba(), 0xFF000000u);
}

TEST(ColorButton, ColoursFollowTheMouseAndReleaseClicks) {
  TQKColorButton b;
  b.SetButtonType(BT::Success);
  b.show();
  int clicks = 0;
  QObject::connect(&b, &QAbstractButton::clicked, [&] { ++clicks; });
  const QPointF p(10, 10);
  QEnterEvent enter(p, p, b.mapToGlobal(p));
  QCoreApplication::sendEvent(&b, &enter);
  EXPECT_EQ(b.CurrentFill().rgba(), 0xFF449D44u);
  QMouseEvent press(QEvent::MouseButtonPress, p, b.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&b, &press);
  EXPECT_EQ(b.CurrentFill().rgba(), 0xFF398439u);
  EXPECT_EQ(b.CurrentSide().rgba(), 0xFF398439u);
  EXPECT_EQ(clicks, 0);
  QMouseEvent release(QEvent::MouseButtonRelease, p, b.mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&b, &release);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(b.CurrentFill().rgba(), 0xFF449D44u);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&b, &leave);
  EXPECT_EQ(b.CurrentFill().rgba(), 0xFF5CB85Cu);
}

TEST(ImageButton, WithoutListShowsNothingAndIgnoresTheMouse) {
  TQKImageButton b;
  EXPECT_EQ(b.size(), QSize(24, 24));
  EXPECT_EQ(b.CurrentImageId(), -1);
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(&b, &enter);
  EXPECT_EQ(b.CurrentImageId(), -1);
}

TEST(ImageButton, SwapsImagesWithTheMouse) {
  QList<QIcon> icons;
  for (QRgb c : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}) {
    QPixmap pm(16, 16);
    pm.fill(QColor::fromRgba(c));
    icons << QIcon(pm);
  }
  TQKImageButton b;
  b.SetImgList(icons);
  EXPECT_EQ(b.CurrentImageId(), 0);
  const QPointF p(5, 5);
  QMouseEvent press(QEvent::MouseButtonPress, p, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&b, &press);
  EXPECT_EQ(b.CurrentImageId(), 2);
  QMouseEvent release(QEvent::MouseButtonRelease, p, p, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&b, &release);
  EXPECT_EQ(b.CurrentImageId(), 1);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&b, &leave);
  EXPECT_EQ(b.CurrentImageId(), 0);
  b.ClearImgList();
  EXPECT_EQ(b.CurrentImageId(), -1);
}

TEST(UrlOpen, OnlyWebAddressesAreOpened) {
  for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/x", "http://", "calc.exe",
                          "mailto:a@example.com", "-https://x.example"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(tUrlOpen::IsOpenableUrl(QString::fromLatin1(bad)));
    EXPECT_FALSE(tUrlOpen::Open(QString::fromLatin1(bad)));
  }
  EXPECT_TRUE(tUrlOpen::IsOpenableUrl(QStringLiteral("https://www.example.com/privacy.html?v=1")));
  EXPECT_TRUE(tUrlOpen::IsOpenableUrl(QStringLiteral("HTTP://www.example.com/")));
}

}  // namespace
