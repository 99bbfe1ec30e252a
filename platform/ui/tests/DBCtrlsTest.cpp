#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Testing.h"

// Test messages show texts as texts.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace ui;

// An order row with the kinds of fields the screens bind: text, code, flag, date, value.
class DBCtrlsTest : public ui::testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        Application::Instance().OnException = [this](const std::exception& e) {
            handled << QString::fromUtf8(e.what());
        };
        Q.FieldDefs().Add("CODIGO", data::ftInteger);
        Q.FieldDefs().Add("NOME", data::ftString, 10);
        Q.FieldDefs().Add("ATIVO", data::ftString, 1);
        Q.FieldDefs().Add("DATA", data::ftDateTime);
        Q.FieldDefs().Add("VALOR", data::ftFloat);
        Q.FieldDefs().Add("TIPO", data::ftString, 2);
        Q.CreateDataSet();
        AddRow(1, "ALFA", "S", QDate(2026, 1, 10), 10.5, "CO");
        AddRow(2, "BETA", "N", QDate(2026, 2, 20), 1234.567, "CA");
        Q.First();
        form = new Form(nullptr, "F_Pedido");
        other = new Edit(form, "Edit9", form);
        other->SetTop(200);
    }
    void TearDown() override {
        form->Free();
        UiTest::TearDown();
    }
    void AddRow(int codigo, const char* nome, const char* ativo, QDate data, double valor, const char* tipo) {
        Q.Append();
        Q.FieldByName("CODIGO")->SetValue(codigo);
        Q.FieldByName("NOME")->SetAsString(nome);
        Q.FieldByName("ATIVO")->SetAsString(ativo);
        Q.FieldByName("DATA")->SetAsDateTime(data);
        Q.FieldByName("VALOR")->SetAsFloat(valor);
        Q.FieldByName("TIPO")->SetAsString(tipo);
        Q.Post();
    }
    data::MemoryDataset Q{"Q_Pedido"};
    data::DataSource DS{&Q, "DS_Pedido"};
    Form* form = nullptr;
    Edit* other = nullptr;
    QStringList handled;
};

TEST_F(DBCtrlsTest, TypingEditsTheRowAndLeavingWritesTheFieldBeforeTheExitHandler) {
    auto* edit = new DBEdit(form, "DBEdit1", form);
    edit->Bind(&DS, "NOME");
    QString seenOnExit;
    edit->OnExit = [&](Component&) { seenOnExit = Q.FieldByName("NOME")->AsString(); };
    form->ShowForm();
    EXPECT_EQ(edit->Text(), "ALFA");
    EXPECT_EQ(edit->MaxLength(), 10);

    edit->SetFocus();
    ui::testing::UserType(*edit, "GAMA");
    EXPECT_EQ(Q.State(), data::dsEdit);
    EXPECT_EQ(Q.FieldByName("NOME")->AsString(), "ALFA");  // not yet written
    other->SetFocus();
    EXPECT_EQ(Q.FieldByName("NOME")->AsString(), "GAMA");
    EXPECT_EQ(seenOnExit, "GAMA");
}

TEST_F(DBCtrlsTest, PendingTextIsWrittenWhenTheDatasetPosts) {
    auto* edit = new DBEdit(form, "DBEdit1", form);
    edit->Bind(&DS, "NOME");
    form->ShowForm();
    edit->SetFocus();
    ui::testing::UserType(*edit, "DELTA");
    Q.Post();
    EXPECT_EQ(Q.FieldByName("NOME")->AsString(), "DELTA");
    Q.Next();
    EXPECT_EQ(edit->Text(), "BETA");  // moving shows the next row
}

TEST_F(DBCtrlsTest, EscDropsTheTypedTextAndNoAutoEditRefusesTyping) {
    auto* edit = new DBEdit(form, "DBEdit1", form);
    edit->Bind(&DS, "NOME");
    form->ShowForm();
    edit->SetFocus();
    ui::testing::UserType(*edit, "X");
    ui::testing::PressKey(*edit, Qt::Key_Escape);
    EXPECT_EQ(edit->Text(), "ALFA");
    Q.Cancel();

    DS.SetAutoEdit(false);
    edit->SelectAll();
    ui::testing::UserType(*edit, "Y");
    EXPECT_EQ(edit->Text(), "ALFA");
    EXPECT_EQ(Q.State(), data::dsBrowse);
}

TEST_F(DBCtrlsTest, ReadOnlyFieldOrControlTakesNoTyping) {
    auto* edit = new DBEdit(form, "DBEdit1", form);
    edit->Bind(&DS, "NOME");
    form->ShowForm();
    Q.FieldByName("NOME")->SetReadOnly(true);
    edit->SetFocus();
    ui::testing::UserType(*edit, "Z");
    EXPECT_EQ(edit->Text(), "ALFA");
    EXPECT_EQ(Q.State(), data::dsBrowse);

    Q.FieldByName("NOME")->SetReadOnly(false);
    edit->SetReadOnly(true);
    EXPECT_TRUE(edit->ReadOnly());
    ui::testing::UserType(*edit, "Z");
    EXPECT_EQ(edit->Text(), "ALFA");
    EXPECT_EQ(Q.State(), data::dsBrowse);
}

TEST_F(DBCtrlsTest, RefusedValueOnExitKeepsTheFocus) {
    auto* edit = new DBEdit(form, "DBEdit1", form);
    edit->Bind(&DS, "CODIGO");
    form->ShowForm();
    edit->SetFocus();
    // Letters cannot be typed into a number; pasted, they are refused on leaving.
    QGuiApplication::clipboard()->setText("abc");
    ui::testing::PressKey(*edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "abc");
    EXPECT_THROW(other->SetFocus(), rtl::Exception);
    EXPECT_EQ(form->ActiveControl(), edit);
}

struct CheckCase {
    const char* fieldText;
    TCheckBoxState state;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << (c.fieldText ? c.fieldText : "(null)");
}

class DBCheckBoxValues : public DBCtrlsTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(DBCheckBoxValues, StateFollowsTheField) {
    auto* check = new DBCheckBox(form, "DBCheckBox1", form);
    check->SetValueChecked("S;1");
    check->SetValueUnchecked("N");
    check->Bind(&DS, "ATIVO");
    Q.Edit();
    if (QString(GetParam().fieldText).isNull())
        Q.FieldByName("ATIVO")->Clear();
    else
        Q.FieldByName("ATIVO")->SetAsString(GetParam().fieldText);
    EXPECT_EQ(check->State(), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Values, DBCheckBoxValues,
                         ::testing::Values(CheckCase{"S", cbChecked}, CheckCase{"1", cbChecked},
                                           CheckCase{"N", cbUnchecked}, CheckCase{"X", cbGrayed},
                                           CheckCase{nullptr, cbGrayed}));

TEST_F(DBCtrlsTest, ClickingACheckBoxWritesItsUncheckedValue) {
    auto* check = new DBCheckBox(form, "DBCheckBox1", form);
    check->SetValueChecked("S");
    check->SetValueUnchecked("N");
    check->Bind(&DS, "ATIVO");
    int clicks = 0;
    check->OnClick = [&](Component&) { ++clicks; };
    form->ShowForm();
    ASSERT_TRUE(check->Checked());
    ui::testing::UserClick(*check);
    EXPECT_FALSE(check->Checked());
    EXPECT_EQ(clicks, 1);
    Q.Post();
    EXPECT_EQ(Q.FieldByName("ATIVO")->AsString(), "N");
}

// A box that once showed grayed (a row with no value) still cycles unchecked -> checked -> unchecked
// when grayed is not allowed.
TEST_F(DBCtrlsTest, ACheckBoxThatShowedGrayedTogglesBetweenItsTwoValues) {
    auto* check = new DBCheckBox(form, "DBCheckBox1", form);
    check->SetValueChecked("S");
    check->SetValueUnchecked("N");
    check->Bind(&DS, "ATIVO");
    form->ShowForm();
    Q.Edit();
    Q.FieldByName("ATIVO")->Clear();
    ASSERT_EQ(check->State(), cbGrayed);
    Q.FieldByName("ATIVO")->SetAsString("N");
    ASSERT_EQ(check->State(), cbUnchecked);
    for (TCheckBoxState esperado : {cbChecked, cbUnchecked, cbChecked}) {
        ui::testing::UserClick(*check);
        EXPECT_EQ(check->State(), esperado);
    }
    Q.Post();
    EXPECT_EQ(Q.FieldByName("ATIVO")->AsString(), "S");
}

TEST_F(DBCtrlsTest, RadioGroupShowsItemsAndWritesValues) {
    auto* group = new DBRadioGroup(form, "DBRadioGroup1", form);
    group->SetItems({"Cobrança", "Carteira", "Cartão"});
    group->SetValues({"CO", "CA", "CT"});
    group->Bind(&DS, "TIPO");
    form->ShowForm();
    EXPECT_EQ(group->ItemIndex(), 0);
    Q.Next();
    EXPECT_EQ(group->ItemIndex(), 1);
    int inHandler = -1;
    group->OnClick = [&](Component&) { inHandler = group->ItemIndex(); };
    EXPECT_TRUE(ui::testing::UserChooseItem(*group, 2));
    EXPECT_EQ(inHandler, 2);
    EXPECT_EQ(Q.State(), data::dsEdit);
    other->SetFocus();  // leaving the group writes the value
    EXPECT_EQ(Q.FieldByName("TIPO")->AsString(), "CT");
}

TEST_F(DBCtrlsTest, LookupComboWritesTheKeyOfTheChosenRow) {
    data::MemoryDataset especies("Q_Especie");
    especies.FieldDefs().Add("TIPO", data::ftString, 2);
    especies.FieldDefs().Add("NOME", data::ftString, 30);
    especies.CreateDataSet();
    for (auto [tipo, nome] : {std::pair{"CO", "Cobrança"}, {"CA", "Carteira"}, {"CT", "Cartão de Crédito"}}) {
        especies.Append();
        especies.FieldByName("TIPO")->SetAsString(tipo);
        especies.FieldByName("NOME")->SetAsString(nome);
        especies.Post();
    }
    data::DataSource dsEspecie(&especies);
    auto* combo = new DBLookupComboBox(form, "DBLookupComboBox1", form);
    combo->SetListSource(&dsEspecie);
    combo->SetKeyField("TIPO");
    combo->SetListField("NOME");
    combo->Bind(&DS, "TIPO");
    EXPECT_EQ(combo->Items(), (QStringList{"Cobrança", "Carteira", "Cartão de Crédito"}));
    EXPECT_EQ(combo->Text(), "Cobrança");
    int clicks = 0;
    combo->OnClick = [&](Component&) { ++clicks; };
    form->ShowForm();
    EXPECT_TRUE(ui::testing::UserSelectItem(*combo, 2));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Q.State(), data::dsEdit);
    EXPECT_EQ(Q.FieldByName("TIPO")->AsString(), "CT");
    EXPECT_EQ(combo->KeyValue().toString(), "CT");
    combo->SetListSource(nullptr);  // the list dataset goes before the control
}

// The companies of a company box: the screen reads the chosen company from the list dataset, whose
// scroll handler keeps the company's settings.
struct Empresas {
    data::MemoryDataset Q{"Q_Empresa"};
    data::DataSource DS{&Q, "DS_Empresa"};
    QStringList scrolledTo;
    Empresas() {
        Q.FieldDefs().Add("EMPRESA", data::ftInteger);
        Q.FieldDefs().Add("RAZAO_SOCIAL", data::ftString, 30);
        Q.CreateDataSet();
        for (auto [codigo, nome] : {std::pair{1, "Matriz"}, {2, "Filial Sul"}, {5, "Filial Norte"}}) {
            Q.Append();
            Q.FieldByName("EMPRESA")->SetValue(codigo);
            Q.FieldByName("RAZAO_SOCIAL")->SetAsString(nome);
            Q.Post();
        }
        Q.First();
        Q.AfterScroll = [this](data::Dataset& ds) { scrolledTo << ds.FieldByName("RAZAO_SOCIAL")->AsString(); };
    }
};

TEST_F(DBCtrlsTest, ChoosingOrAssigningALookupKeyMovesTheListDatasetToIt) {
    form->ShowForm();
    for (bool bound : {false, true}) {
        SCOPED_TRACE(bound ? "bound to a field" : "not bound");
        Empresas empresas;
        auto* combo = new DBLookupComboBox(form, bound ? "DBLookupComboBox2" : "DBLookupComboBox1", form);
        combo->SetListSource(&empresas.DS);
        combo->SetKeyField("EMPRESA");
        combo->SetListField("RAZAO_SOCIAL");
        if (bound) combo->Bind(&DS, "CODIGO");
        QString readOnClick;
        combo->OnClick = [&](Component&) { readOnClick = empresas.Q.FieldByName("RAZAO_SOCIAL")->AsString(); };

        // The user picks the third company: the list dataset is on it when the handler reads it.
        EXPECT_TRUE(ui::testing::UserSelectItem(*combo, 2));
        EXPECT_EQ(empresas.Q.FieldByName("EMPRESA")->AsInteger(), 5);
        EXPECT_EQ(readOnClick, "Filial Norte");
        EXPECT_EQ(empresas.scrolledTo, QStringList{"Filial Norte"});
        if (bound) {
            EXPECT_EQ(Q.FieldByName("CODIGO")->AsInteger(), 5);
        }

        // The screen sets the session's company from code.
        combo->SetKeyValue(2);
        EXPECT_EQ(empresas.Q.FieldByName("RAZAO_SOCIAL")->AsString(), "Filial Sul");
        EXPECT_EQ(empresas.scrolledTo, (QStringList{"Filial Norte", "Filial Sul"}));
        EXPECT_EQ(combo->Text(), "Filial Sul");
        // A key that is not in the list leaves the list dataset where it was.
        combo->SetKeyValue(9);
        EXPECT_EQ(empresas.Q.FieldByName("EMPRESA")->AsInteger(), 2);
        EXPECT_EQ(combo->ItemIndex(), -1);
        if (bound) Q.Cancel();
        form->SetActiveControl(nullptr);
        combo->Free();
    }
}

// A number edit's exit handler sees the typed number and may put another in its place.
TEST_F(DBCtrlsTest, ANumberSetByTheExitHandlerStays) {
    auto* numero = new NumEdit(form, "NumEdit1", form);
    double visto = -1;
    numero->OnExit = [&](Component&) {
        visto = numero->Value();
        numero->SetValue(300);
    };
    form->ShowForm();
    numero->SetFocus();
    numero->SelectAll();
    ui::testing::UserType(*numero, "4410");
    other->SetFocus();
    EXPECT_DOUBLE_EQ(visto, 4410);
    EXPECT_DOUBLE_EQ(numero->Value(), 300);
    EXPECT_EQ(numero->Text(), "300");
}

TEST_F(DBCtrlsTest, DateNumberAndTextControls) {
    auto* date = new DBDateEdit(form, "DBDateEdit1", form);
    date->Bind(&DS, "DATA");
    auto* valor = new DBNumEdit(form, "DBNumEdit1", form);
    valor->SetDecimals(2);
    valor->SetDisplayFormat("###,##0.00");
    valor->Bind(&DS, "VALOR");
    auto* label = new DBText(form, "DBText1", form);
    Q.FieldByName("VALOR")->SetDisplayFormat(",0.000");
    label->Bind(&DS, "VALOR");
    form->ShowForm();
    Q.Next();
    EXPECT_EQ(date->Text(), "20/02/2026");
    EXPECT_EQ(valor->Text(), "1.234,57");
    EXPECT_EQ(label->Caption(), "1.234,567");

    date->SetFocus();
    date->SelectAll();
    ui::testing::UserType(*date, "01032026");
    valor->SetFocus();  // leaving the date writes it
    EXPECT_EQ(Q.FieldByName("DATA")->AsDateTime().date(), QDate(2026, 3, 1));
    EXPECT_EQ(valor->Text(), "1234,57");  // editing shows the plain number
    valor->SelectAll();
    ui::testing::UserType(*valor, "99,5");
    other->SetFocus();
    EXPECT_DOUBLE_EQ(Q.FieldByName("VALOR")->AsFloat(), 99.5);
    EXPECT_EQ(valor->Text(), "99,50");
}

// A screen gives its fields their formats once the dataset is open, after its labels showed the record:
// the labels show the new format at once; an edit holding a typed text keeps it.
TEST_F(DBCtrlsTest, AFormatSetOnTheOpenDatasetIsShownAtOnceButATypedTextStays) {
    auto* label = new DBText(form, "DBText1", form);
    label->Bind(&DS, "VALOR");
    auto* nome = new DBText(form, "DBText2", form);
    nome->Bind(&DS, "NOME");
    auto* edit = new DBEdit(form, "DBEdit1", form);
    edit->Bind(&DS, "CODIGO");
    int mudancas = 0;
    DS.OnDataChange = [&](data::DataSource&, data::Field*) { ++mudancas; };
    form->ShowForm();
    EXPECT_EQ(label->Caption(), "10,5");

    Q.FieldByName("VALOR")->SetDisplayFormat("#,##0.00");
    EXPECT_EQ(label->Caption(), "10,50");
    EXPECT_EQ(nome->Caption(), "ALFA");
    EXPECT_EQ(mudancas, 0);  // no data changed: the screen's change handlers do not run

    edit->SetFocus();
    edit->SelectAll();
    ui::testing::UserType(*edit, "7");
    Q.FieldByName("CODIGO")->SetDisplayFormat("000");
    EXPECT_EQ(edit->Text(), "7");
    other->SetFocus();
    EXPECT_EQ(Q.FieldByName("CODIGO")->AsInteger(), 7);
}

TEST_F(DBCtrlsTest, DateEditRefusesANonDateAndAnEmptyOneWritesNull) {
    auto* date = new DBDateEdit(form, "DBDateEdit1", form);
    date->Bind(&DS, "DATA");
    form->ShowForm();
    date->SetFocus();
    date->SelectAll();
    ui::testing::UserType(*date, "31022026");
    // Leaving the edit is refused; the field keeps its date and the edit the focus.
    ui::testing::UserFocus(*other);
    EXPECT_EQ(form->ActiveControl(), date);
    ASSERT_EQ(handled.size(), 1);
    EXPECT_EQ(handled[0], "'31/02/2026' não é uma data válida");
    EXPECT_EQ(Q.FieldByName("DATA")->AsDateTime().date(), QDate(2026, 1, 10));
    // Nor can the row be posted with it.
    EXPECT_THROW(Q.Post(), rtl::EConvertError);
    EXPECT_EQ(Q.FieldByName("DATA")->AsDateTime().date(), QDate(2026, 1, 10));

    date->SelectAll();
    ui::testing::PressKey(*date, Qt::Key_Backspace);
    ui::testing::UserFocus(*other);
    EXPECT_EQ(form->ActiveControl(), other);
    EXPECT_TRUE(Q.FieldByName("DATA")->IsNull());
}

// A screen that holds its dataset and data source as members: they go before its controls.
class TF_ComMembros : public Form {
  public:
    TF_ComMembros(int& changes) : Form(nullptr, "F_ComMembros") {
        Q.FieldDefs().Add("NOME", data::ftString, 10);
        Q.CreateDataSet();
        Q.Append();
        Q.FieldByName("NOME")->SetAsString("ALFA");
        Q.Post();
        auto* edit = new DBEdit(this, "DBEdit1", this);
        edit->Bind(&DS, "NOME");
        // The handler reads the screen's own dataset, which is gone while the form is destroyed.
        edit->OnChange = [this, &changes](Component&) {
            ++changes;
            (void)Q.FieldByName("NOME")->AsString();
        };
    }
    data::MemoryDataset Q{"Q"};
    data::DataSource DS{&Q};
};

TEST(DBCtrlsLifetime, FreeingAScreenRunsNoChangeHandlerOfItsControls) {
    int changes = 0;
    auto* f = new TF_ComMembros(changes);
    f->Free();
    EXPECT_EQ(changes, 0);
}

}  // namespace
