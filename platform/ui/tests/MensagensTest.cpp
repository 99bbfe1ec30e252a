// The words a clerk reads when a typed value is refused, and the words on the boxes and Qt's own
// dialogs: Portuguese, as on every screen.

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace ui;

// A delivery row as a clerk fills it in: date, time, value, quantity and the receiver's name (required),
// saved with a button that posts the row.
class Mensagens : public ui::testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        Q.FieldDefs().Add("DATA_ENTREGA", data::ftDate);
        Q.FieldDefs().Add("HORA_ENTREGA", data::ftString, 10);
        Q.FieldDefs().Add("VALOR", data::ftFloat);
        Q.FieldDefs().Add("QUANTIDADE", data::ftInteger);
        Q.FieldDefs().Add("NOME", data::ftString, 40);
        Q.CreateDataSet();
        Q.FieldByName("VALOR")->SetDisplayLabel(QStringLiteral("Valor"));
        Q.FieldByName("QUANTIDADE")->SetDisplayLabel(QStringLiteral("Quantidade"));
        Q.FieldByName("NOME")->SetDisplayLabel(QStringLiteral("Recebedor"));
        Q.FieldByName("NOME")->SetRequired(true);
        Q.Append();
        Q.FieldByName("DATA_ENTREGA")->SetAsDateTime(QDateTime(QDate(2026, 1, 10), QTime()));
        Q.FieldByName("HORA_ENTREGA")->SetAsString("07:30");
        form = new Form(nullptr, "F_Entrega");
        data = new DBDateEdit(form, "DBDateEdit1", form);
        data->Bind(&DS, "DATA_ENTREGA");
        hora = new cxDBTimeEdit(form, "DBEditHora", form);
        hora->SetTop(30);
        hora->Bind(&DS, "HORA_ENTREGA");
        valor = new DBEdit(form, "DBEdit1", form);
        valor->SetTop(60);
        valor->Bind(&DS, "VALOR");
        quantidade = new DBEdit(form, "DBEdit2", form);
        quantidade->SetTop(90);
        quantidade->Bind(&DS, "QUANTIDADE");
        nome = new DBEdit(form, "DBEdit3", form);
        nome->SetTop(120);
        nome->Bind(&DS, "NOME");
        grava = new Button(form, "B_Grava", form);
        grava->SetTop(150);
        grava->SetCaption(QStringLiteral("&Grava"));
        grava->OnClick = [this](Component&) { Q.Post(); };
        form->ShowForm();
    }
    void TearDown() override {
        form->Free();
        UiTest::TearDown();
    }
    data::MemoryDataset Q{"Q_Entrega"};
    data::DataSource DS{&Q, "DS_Entrega"};
    Form* form = nullptr;
    DBDateEdit* data = nullptr;
    DBTimeEdit* hora = nullptr;
    DBEdit* valor = nullptr;
    DBEdit* quantidade = nullptr;
    DBEdit* nome = nullptr;
    Button* grava = nullptr;
};

enum class Como { Digita, Cola, Grava };
struct Caso {
    const char* nome;
    Como como;
    const char* edit;   // the edit's name on the screen
    const char* texto;  // what the clerk types or pastes
    const char* mensagem;  // the box the clerk reads
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class ValoresRecusados : public Mensagens, public ::testing::WithParamInterface<Caso> {};

TEST_P(ValoresRecusados, TheClerkReadsWhyInPortugueseAndNothingIsStored) {
    const Caso& c = GetParam();
    auto* edit = dynamic_cast<CustomEdit*>(form->FindComponent(QString::fromLatin1(c.edit)));
    ASSERT_NE(edit, nullptr);
    if (c.como == Como::Grava) {
        ui::testing::UserClick(*grava);
    } else {
        ui::testing::UserFocus(*edit);
        edit->SelectAll();
        if (c.como == Como::Digita) {
            ui::testing::UserType(*edit, QString::fromUtf8(c.texto));
        } else {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.texto));
            ui::testing::PressKey(*edit, Qt::Key_V, Qt::ControlModifier);
        }
        ui::testing::UserFocus(*grava);
        // The edit keeps the focus so that the clerk can mend the value.
        EXPECT_EQ(form->ActiveControl(), edit);
    }
    EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.mensagem)});
    EXPECT_EQ(Q.FieldByName("DATA_ENTREGA")->AsDateTime().date(), QDate(2026, 1, 10));
    EXPECT_EQ(Q.FieldByName("HORA_ENTREGA")->AsString(), "07:30");
    EXPECT_TRUE(Q.FieldByName("VALOR")->IsNull());
    EXPECT_TRUE(Q.FieldByName("QUANTIDADE")->IsNull());
    EXPECT_EQ(Q.State(), data::dsInsert);
}

INSTANTIATE_TEST_SUITE_P(
    Editores, ValoresRecusados,
    ::testing::Values(
        Caso{"a day February has not", Como::Digita, "DBDateEdit1", "31022026", "'31/02/2026' não é uma data válida."},
        Caso{"an hour and minute beyond the day", Como::Digita, "DBEditHora", "2561", "'25:61' não é uma hora válida."},
        Caso{"letters in a value", Como::Cola, "DBEdit1", "abc", "'abc' não é um número válido para o campo 'Valor'"},
        Caso{"a fraction in a quantity", Como::Cola, "DBEdit2", "1,5",
             "'1,5' não é um número inteiro válido para o campo 'Quantidade'"},
        Caso{"a required field left empty", Como::Grava, "DBEdit3", "", "O campo 'Recebedor' deve ser preenchido."}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::to_string(i.index); });

// The real boxes: each button reads the clerk's word, and a box of a kind without its own caption
// takes the kind's.
TEST_F(Mensagens, TheBoxesButtonsAndQtsOwnDialogsReadPortuguese) {
    QtDialogService real;
    DialogService* anterior = SetDialogService(&real);
    QStringList botoes;
    QString titulo;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        titulo = box->windowTitle();
        for (QAbstractButton* b : box->buttons()) botoes << b->text();
        box->button(QMessageBox::No)->click();
    });
    const int r = MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo, mbCancel});
    SetDialogService(anterior);
    EXPECT_EQ(r, mrNo);
    EXPECT_EQ(titulo, "Confirmação");
    botoes.sort();
    EXPECT_EQ(botoes, (QStringList{"&Não", "&Sim", "Cancelar"}));

    // Qt's standard buttons, as its input, file and print dialogs show them.
    QDialogButtonBox caixa(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    EXPECT_EQ(caixa.button(QDialogButtonBox::Cancel)->text(), "Cancelar");
    EXPECT_EQ(caixa.button(QDialogButtonBox::Close)->text(), "Fechar");
}

TEST_F(Mensagens, BitButtonsOfAKindTakeTheirPortugueseCaption) {
    const std::pair<TBitBtnKind, const char*> tipos[] = {
        {bkOK, "OK"},         {bkCancel, "Cancelar"}, {bkYes, "&Sim"},       {bkNo, "&Não"},
        {bkClose, "&Fechar"}, {bkAbort, "Abortar"},   {bkRetry, "&Repetir"}, {bkIgnore, "&Ignorar"},
        {bkAll, "&Todos"},    {bkHelp, "A&juda"}};
    for (auto [tipo, legenda] : tipos) {
        BitBtn b(form, QString(), form);
        b.SetKind(tipo);
        EXPECT_EQ(b.Caption(), QString::fromUtf8(legenda));
    }
}

// A grid titles a column with the caption the screen gives it, an empty one included (a selection box
// has no title); only a column given none falls back to its field's label, and that to its name.
TEST_F(Mensagens, AGridColumnShowsTheTitleTheScreenGaveIt) {
    Q.FieldByName("DATA_ENTREGA")->SetDisplayLabel(QStringLiteral("Entrega"));
    DBGrid grade(form, "DBGrid1", form);
    grade.SetTop(180);
    grade.SetDataSource(&DS);
    const auto coluna = [&](const char* campo) {
        auto* c = grade.Columns.Add();
        c->FieldName = QString::fromLatin1(campo);
        return c;
    };
    coluna("VALOR")->Title.Caption = QString();
    coluna("NOME")->Title.Caption = QStringLiteral("Recebido por");
    coluna("DATA_ENTREGA");
    coluna("HORA_ENTREGA");
    QStringList titulos;
    for (int i = 0; i < grade.Columns.Count(); ++i) titulos << grade.Columns[i]->HeaderText();
    EXPECT_EQ(titulos, (QStringList{"", "Recebido por", "Entrega", "HORA_ENTREGA"}));
}

}  // namespace
