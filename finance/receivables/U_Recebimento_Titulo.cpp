#include "finance/receivables/U_Recebimento_Titulo.h"

#include <QDate>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

namespace {
constexpr int PesquisaCliente = 2;
}  // namespace

TF_Recebimento_Titulo::TF_Recebimento_Titulo(ui::Component* owner)
    : TF_Single_Form(owner, QStringLiteral("F_Recebimento_Titulo")),
      Q_Empresa(&Data_Base(), "Q_Empresa"),
      Q_Local(&Data_Base(), "Q_Local"),
      DS_Local(&Q_Local),
      Q_Titulos(&Data_Base(), "Q_Titulos"),
      DS_Titulos(&Q_Titulos) {
    SetCaption(QStringLiteral("Liquidação de Títulos"));
    SetClientWidth(640);
    SetClientHeight(360);
    Q_Empresa.SQL().SetText(QStringLiteral(
        "SELECT 0 CODIGO_EMPRESA, '<Todas> ' RAZAO_SOCIAL FROM DUAL\n"
        "UNION ALL\n"
        "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM VELDA_FIS.EMPRESA\n"
        " ORDER BY 1"));
    Q_Local.SQL().SetText(QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM VELDA_FIS.EMPRESA ORDER BY 1"));
    Q_Titulos.SQL().SetText(QStringLiteral(
        "SELECT SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, VALOR FROM VELDA_FIN.TITULO_RECEBER\n"
        " WHERE CODIGO_CLIENTE = :cliente AND DATA_BAIXA IS NULL\n"
        " ORDER BY DATA_VENCIMENTO, SEQUENCIAL_TITULO_RECEBER"));

    auto* topo = new ui::Panel(this, QStringLiteral("Panel1"), this);
    topo->SetAlign(ui::alTop);
    topo->SetHeight(64);
    topo->SetCaption(QString());
    auto combo = [this, topo](const char* nome, int x) {
        auto* c = new ui::DBLookupComboBox(this, QLatin1String(nome), topo);
        c->SetBounds(x, 6, 150, 21);
        c->SetListSource(&DS_Local);
        c->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
        c->SetListField(QStringLiteral("RAZAO_SOCIAL"));
        return c;
    };
    DBLookupComboBox1 = combo("DBLookupComboBox1", 8);
    DBLookupComboBox3 = combo("DBLookupComboBox3", 162);
    DataBase = new ui::DateEdit(this, QStringLiteral("DataBase"), topo);
    DataBase->SetBounds(316, 6, 90, 21);
    Edit_Mes = new ui::Edit(this, QStringLiteral("Edit_Mes"), topo);
    Edit_Mes->SetBounds(410, 6, 40, 21);
    ComboBox1 = new ui::ComboBox(this, QStringLiteral("ComboBox1"), topo);
    ComboBox1->SetItems({QStringLiteral("Título"), QStringLiteral("Nota Fiscal"), QStringLiteral("Cliente")});
    ComboBox1->SetBounds(8, 34, 120, 21);
    ComboBox1->OnChange = [this](ui::Component& s) { ComboBox1Change(s); };
    Edit2 = new ui::Edit(this, QStringLiteral("Edit2"), topo);
    Edit2->SetBounds(132, 34, 70, 21);
    b_cliente = new ui::SpeedButton(this, QStringLiteral("b_cliente"), topo);
    b_cliente->SetBounds(204, 34, 23, 21);
    Label2 = new ui::Label(this, QStringLiteral("Label2"), topo);
    Label2->SetBounds(232, 38, 260, 15);
    b_baixa = new ui::SpeedButton(this, QStringLiteral("b_baixa"), topo);
    b_baixa->SetCaption(QStringLiteral("&Baixa"));
    b_baixa->SetBounds(556, 34, 76, 22);
    b_baixa->OnClick = [this](ui::Component& s) { b_baixaClick(s); };
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetDataSource(&DS_Titulos);
    DBGrid1->SetReadOnly(true);
    OnShow = [this](ui::Component&) { AbreTitulos(); };
}

void TF_Recebimento_Titulo::ComboBox1Change(ui::Component&) {
    Edit2->SetText(QString());
    Label2->SetCaption(QString());
    Q_Titulos.Close();
}

void TF_Recebimento_Titulo::AbreTitulos() {
    Q_Titulos.Close();
    if (ComboBox1->ItemIndex() != PesquisaCliente || Edit2->Text().trimmed().isEmpty()) return;
    Q_Titulos.ParamByName(QStringLiteral("cliente"))->SetAsFloat(Edit2->Text().trimmed().toDouble());
    Q_Titulos.Open();
}

void TF_Recebimento_Titulo::b_baixaClick(ui::Component&) {
    if (!Q_Titulos.Active()) AbreTitulos();
    if (!Q_Titulos.Active() || Q_Titulos.IsEmpty()) return;
    const QVariant data = DataBase->IsEmpty() ? QVariant(QDateTime(QDate::currentDate(), QTime())) : DataBase->DateValue();
    for (Q_Titulos.First(); !Q_Titulos.Eof(); Q_Titulos.Next()) {
        const QVariant titulo = Q_Titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
        const double valor = devolucao_integral ? 0 : Q_Titulos.FieldByName(QStringLiteral("VALOR"))->AsFloat();
        data::Query q(&Data_Base(), "Q_Baixa");
        q.SQL().SetText(QStringLiteral(
            "BEGIN\n"
            "  INSERT INTO VELDA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, TIPO,\n"
            "    DATA, VALOR_BRUTO, VALOR_LIQUIDO, USUARIO)\n"
            "  VALUES (VELDA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, :titulo, 'D', :data, :valor, :valor, USER);\n"
            "  UPDATE VELDA_FIN.TITULO_RECEBER SET DATA_BAIXA = :data WHERE SEQUENCIAL_TITULO_RECEBER = :titulo;\n"
            "END;"));
        q.ParamByName(QStringLiteral("titulo"))->SetValue(titulo);
        q.ParamByName(QStringLiteral("data"))->SetValue(data);
        q.ParamByName(QStringLiteral("valor"))->SetAsFloat(valor);
        q.ExecSQL();
    }
    if (!devolucao) Data_Base().CommitAtOnce();
    AbreTitulos();
    ui::MessageDlg(QStringLiteral("Operação confirmada !"), ui::mtInformation, {ui::mbOK});
}
