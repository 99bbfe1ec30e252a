#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Graphics.h"

// Colour names as the database keeps them for screens.
TEST(StringToColor, NamesAndNumbers) {
    struct Caso {
        const char* texto;
        ui::TColor cor;
    };
    for (const Caso& c : {Caso{"clRed", ui::clRed}, Caso{"CLBLUE", ui::clBlue}, Caso{" clGreen ", ui::clGreen},
                          Caso{"clBtnFace", ui::clBtnFace}, Caso{"clInactiveBorder", ui::clInactiveBorder},
                          Caso{"$0000FF", 0x0000FF}, Caso{"255", 255}})
        EXPECT_EQ(ui::StringToColor(QString::fromLatin1(c.texto)), c.cor) << c.texto;
}

TEST(StringToColor, UnknownNameIsRefused) {
    for (const char* t : {"vermelho", "", "$XYZ"})
        EXPECT_THROW(ui::StringToColor(QString::fromLatin1(t)), rtl::EConvertError) << t;
}

// The disabled calculated edits of the tax screens are painted in the inactive-border colour.
TEST(ToQColor, InactiveBorderIsTheClassicPaleBlue) {
    EXPECT_EQ(ui::ToQColor(ui::clInactiveBorder), QColor(244, 247, 252));
}
