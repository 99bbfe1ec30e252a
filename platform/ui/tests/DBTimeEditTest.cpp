/*
 * Drives time-of-day edits bound to a text field and to a date-time field, and checks what they
 * show, store and refuse. The fixture posts one row and binds both edits to it through one data
 * source, then the tests act as the user through the testing helpers. A typed time reaches its
 * field when the focus moves on, so typing ends by focusing a third, plain edit. A refusal is seen
 * in two places: the message collected by the application's exception handler, and the focus
 * staying where it was.
 */
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Testing.h"

static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace ui;

// A loading-list row with its seal time kept as text and its departure as a date-time.
class DBTimeEditTest : public ui::testing::UiTest {
  protected:
    // The row is posted before the edits are bound, so each test begins with 07:30 and 14:05 on
    // show and stored.
    void SetUp() override {
        UiTest::SetUp();
        Application::Instance().OnException = [this](const std::exception& e) {
            handled << QString::fromUtf8(e.what());
        };
        Q.FieldDefs().Add("HORARIO_LACRE", data::ftString, 10);
        Q.FieldDefs().Add("DATA_SAIDA", data::ftDateTime);
        Q.CreateDataSet();
        Q.Append();
        Q.FieldByName("HORARIO_LACRE")->SetAsString("07:30");
        // The 40 seconds are there to be left out: 14:05:40 must show as 14:05.
        Q.FieldByName("DATA_SAIDA")->SetAsDateTime(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 40)));
        Q.Post();
        form = new Form(nullptr, "F_Romaneio");
        hora = new cxDBTimeEdit(form, "DBEditHorarioLacre", form);
        hora->Bind(&DS, "HORARIO_LACRE");
        saida = new DBTimeEdit(form, "DBTimeSaida", form);
        saida->SetTop(30);
        saida->Bind(&DS, "DATA_SAIDA");
        other = new Edit(form, "Edit9", form);
        other->SetTop(60);
        form->ShowForm();
    }
    // The edits are owned by the form and go with it, while the data set and source are members
    // and outlive them.
    void TearDown() override {
        form->Free();
        UiTest::TearDown();
    }
    // Selecting everything first makes the typing replace the old time. An empty text has no keys
    // to type, so Backspace deletes the selection instead. The last focus change is what makes the
    // edit store.
    void Digita(DBTimeEdit& edit, const QString& texto) {
        ui::testing::UserFocus(edit);
        edit.SelectAll();
        if (texto.isEmpty())
            ui::testing::PressKey(edit, Qt::Key_Backspace);
        else
            ui::testing::UserType(edit, texto);
        ui::testing::UserFocus(*other);
    }
    data::MemoryDataset Q{"Q_Romaneio"};
    // Built from the address of Q, so it has to stay declared after it.
    data::DataSource DS{&Q, "DS_Romaneio"};
    Form* form = nullptr;
    DBTimeEdit* hora = nullptr;
    DBTimeEdit* saida = nullptr;
    Edit* other = nullptr;
    QStringList handled;
};

TEST_F(DBTimeEditTest, ShowsHoursAndMinutesOfTextAndDateTimeFields) {
    EXPECT_EQ(hora->ClassName(), "TcxDBTimeEdit");
    EXPECT_EQ(hora->Text(), "07:30");
    EXPECT_EQ(saida->Text(), "14:05");  // the seconds are not shown
    // The row is put in edit state before the field is cleared; the edit then empties without
    // being bound or focused again.
    Q.Edit();
    Q.FieldByName("HORARIO_LACRE")->Clear();
    EXPECT_TRUE(hora->IsEmpty());
    EXPECT_FALSE(hora->Time().isValid());
}

TEST_F(DBTimeEditTest, TypedTimeIsStoredAsTheFieldKeepsIt) {
    // An invalid QVariant or QTime stands for a null field. Midnight is a real value: 0000 gives
    // 00:00, not null.
    struct Caso {
        const char* digitado;
        QVariant texto;     // HORARIO_LACRE after leaving the edit
        QTime horaSaida;    // DATA_SAIDA's time after typing the same
    };
    const Caso casos[] = {
        {"0845", QString("08:45"), QTime(8, 45)},
        {"2359", QString("23:59"), QTime(23, 59)},
        {"0000", QString("00:00"), QTime(0, 0)},
        {"", QVariant(), QTime()},
    };
    // The cases run on the same row without a reset. The empty one comes last because it nulls the
    // departure, leaving no day for a later case to keep.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        handled.clear();
        Digita(*hora, QString::fromLatin1(c.digitado));
        EXPECT_TRUE(handled.isEmpty());
        if (c.texto.isValid())
            EXPECT_EQ(Q.FieldByName("HORARIO_LACRE")->AsString(), c.texto.toString());
        else
            EXPECT_TRUE(Q.FieldByName("HORARIO_LACRE")->IsNull());
        Digita(*saida, QString::fromLatin1(c.digitado));
        if (c.horaSaida.isValid()) {
            // The departure keeps its day and takes the typed time.
            EXPECT_EQ(Q.FieldByName("DATA_SAIDA")->AsDateTime(), QDateTime(QDate(2026, 3, 7), c.horaSaida));
        } else {
            EXPECT_TRUE(Q.FieldByName("DATA_SAIDA")->IsNull());
        }
    }
}

TEST_F(DBTimeEditTest, ATimeOutsideTheDayIsRefusedAndKeepsTheFocus) {
    // One case for the hour (24), one for the minute (60) and one for both (99:99).
    for (const char* digitado : {"2400", "1260", "9999"}) {
        SCOPED_TRACE(digitado);
        handled.clear();
        ui::testing::UserFocus(*hora);
        hora->SelectAll();
        ui::testing::UserType(*hora, QString::fromLatin1(digitado));
        ui::testing::UserFocus(*other);
        EXPECT_EQ(form->ActiveControl(), hora);
        ASSERT_EQ(handled.size(), 1);
        // The message shows the colon although four digits were typed: "2400" is cut into 24 and
        // 00 and reads '24:00'.
        EXPECT_EQ(handled[0], QStringLiteral("'%1:%2' não é uma hora válida")
                                  .arg(QString::fromLatin1(digitado).left(2), QString::fromLatin1(digitado).mid(2)));
        EXPECT_EQ(Q.FieldByName("HORARIO_LACRE")->AsString(), "07:30");
    }
}

TEST_F(DBTimeEditTest, OnlyDigitsCanBeTyped) {
    ui::testing::UserFocus(*hora);
    hora->SelectAll();
    // The letters drop out and leave 1, 2, 3, 0, which is 12:30.
    ui::testing::UserType(*hora, "1a2b30");
    ui::testing::UserFocus(*other);
    EXPECT_EQ(Q.FieldByName("HORARIO_LACRE")->AsString(), "12:30");
}

}  // namespace
