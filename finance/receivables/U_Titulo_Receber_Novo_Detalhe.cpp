#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "core/U_DataModule_Library.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/instructions/U_GerarParcelasContasReceber.h"
#include "platform/rtl/SysUtils.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe = nullptr;

std::function<TAssistenteDevolucao(ui::Component* owner)>& CriaAssistenteDevolucao() {
    static std::function<TAssistenteDevolucao(ui::Component*)> cria;
    return cria;
}

TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(ui::Component* owner, data::DataSource* titulos)
    : TF_DetailGrid2(owner, QStringLiteral("F_Titulo_Receber_Novo_Detalhe")),
      qryTituloReceberBoleto(&Data_Base(), QStringLiteral("qryTituloReceberBoleto")),
      Q_ParametrosVenda(&Data_Base(), QStringLiteral("Q_ParametrosVenda")) {
    Q_ParametrosVenda.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, NVL(DESCONTO_ABATIMENTO_BOLETO, 0) DESCONTO_ABATIMENTO_BOLETO FROM VELDA_VEN.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    SetCaption(QStringLiteral("Detalhes do Título a Receber"));
    qryTituloReceberBoleto.SQL().SetText(QStringLiteral(
        "SELECT ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, DATA_CRIACAO, USUARIO_CRIACAO,\n"
        "       DECODE(ORIGEM, 'A', 'Faturamento', 'Manual') ORIGEM, VALOR_BOLETO, JUSTIFICATIVA\n"
        "  FROM VELDA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\n"
        " ORDER BY ID_TITULO_RECEBER_BOLETO"));
    SetClientWidth(460);
    SetClientHeight(250);
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        l->SetBounds(x, y, l->Width(), 15);  // as wide as its caption, clear of its neighbours
    };
    auto campo = [this, titulos](const QString& nome, const QString& coluna, int x, int y, int largura) {
        auto* e = new ui::DBEdit(this, nome, this);
        e->SetBounds(x, y, largura, 21);
        e->Bind(titulos, coluna);
        return e;
    };
    auto data = [this, titulos](const QString& nome, const QString& coluna, int x, int y) {
        auto* d = new ui::DBDateEdit(this, nome, this);
        d->SetBounds(x, y, 100, 21);
        d->Bind(titulos, coluna);
        return d;
    };
    rotulo(QStringLiteral("Label1"), QStringLiteral("Número Título"), 8, 48);
    DBE_Numero_Titulo = campo(QStringLiteral("DBE_Numero_Titulo"), QStringLiteral("NUMERO_TITULO"), 8, 64, 110);
    rotulo(QStringLiteral("Label2"), QStringLiteral("Cliente"), 126, 48);
    DBE_Codigo_Cliente = campo(QStringLiteral("DBE_Codigo_Cliente"), QStringLiteral("CODIGO_CLIENTE"), 126, 64, 80);
    rotulo(QStringLiteral("Label3"), QStringLiteral("Emissão"), 214, 48);
    DBE_Data_Emissao = data(QStringLiteral("DBE_Data_Emissao"), QStringLiteral("DATA_EMISSAO"), 214, 64);
    rotulo(QStringLiteral("Label4"), QStringLiteral("Vencimento"), 322, 48);
    DBE_Data_Vencimento = data(QStringLiteral("DBE_Data_Vencimento"), QStringLiteral("DATA_VENCIMENTO"), 322, 64);
    rotulo(QStringLiteral("Label5"), QStringLiteral("Valor"), 8, 94);
    DBE_Valor = campo(QStringLiteral("DBE_Valor"), QStringLiteral("VALOR"), 8, 110, 110);
    rotulo(QStringLiteral("Label6"), QStringLiteral("Agente"), 126, 94);
    DBE_Representante = campo(QStringLiteral("DBE_Representante"), QStringLiteral("CODIGO_REPRESENTANTE"), 126, 110, 80);
    rotulo(QStringLiteral("Label7"), QStringLiteral("Espécie Cobrança"), 214, 94);
    DBE_Especie_Cobranca = campo(QStringLiteral("DBE_Especie_Cobranca"), QStringLiteral("ID_ESPECIE_COBRANCA"), 214, 110, 80);
    b_parcela = new ui::SpeedButton(this, QStringLiteral("b_parcela"), this);
    b_parcela->SetCaption(QStringLiteral("G&erar Parcelas"));
    b_parcela->SetBounds(322, 110, 110, 21);
    b_parcela->OnClick = [this](ui::Component&) { b_parcelaClick(); };
    F_GerarParcelasContasReceber = new TF_GerarParcelasContasReceber(this);
    RG_Origem = new ui::DBRadioGroup(this, QStringLiteral("RG_Origem"), this);
    RG_Origem->SetCaption(QStringLiteral("Origem"));
    RG_Origem->SetBounds(8, 140, 414, 60);
    RG_Origem->SetColumns(3);
    RG_Origem->SetItems({QStringLiteral("Digitado"), QStringLiteral("Faturamento"), QStringLiteral("Devolução")});
    RG_Origem->SetValues({QStringLiteral("D"), QStringLiteral("F"), QStringLiteral("V")});
    RG_Origem->Bind(titulos, QStringLiteral("ORIGEM"));
    FirstTabField = DBE_Numero_Titulo;
    if (CriaAssistenteDevolucao()) {
        // Owned by the detail, it goes with it.
        TituloDevolucao = CriaAssistenteDevolucao()(this).titulo_devolucao;
    }
}

void TF_Titulo_Receber_Novo_Detalhe::Grava() {
    if (!TituloDevolucao || !TituloDevolucao() || !MainTable) {
        TF_DetailGrid2::Grava();
        return;
    }
    ExecutaOnExit();
    if (MainTable->State() == data::dsEdit || MainTable->State() == data::dsInsert) MainTable->Post();
    MainTable->ApplyUpdates();
    SetModalResult(ui::mrOk);
    Close();
}

void TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick() {
    if (!MainTable || MainTable->FieldByName(QStringLiteral("VALOR"))->IsNull()) {
        ui::MessageDlg(QStringLiteral("Valor deve ser digitado !"), ui::mtError, {ui::mbOK});
        rtl::Abort();
    }
    TF_GerarParcelasContasReceber& g = *F_GerarParcelasContasReceber;
    g.Label3->SetCaption(DBE_Data_Vencimento->Date().toString(QStringLiteral("dd/MM/yyyy")));
    g.Label7->SetCaption(rtl::FormatFloat(QStringLiteral("##,###,##0.00"), MainTable->FieldByName(QStringLiteral("VALOR"))->AsFloat()));
    g.Edit1->SetText(QStringLiteral("1"));
    g.rgPrazo->SetItemIndex(1);
    g.ShowModal();
    // The titles list moves to the last installment written (the title itself when none was) and it is
    // edited here.
    if (!F_Titulo_Receber_Novo) return;
    data::Query& t = F_Titulo_Receber_Novo->Q_Titulo_Receber;
    const double chave = g.v_new_sequencial != 0 ? g.v_new_sequencial : t.FieldByName(QStringLiteral("CHAVE"))->AsFloat();
    if (t.State() == data::dsEdit || t.State() == data::dsInsert) t.Cancel();
    t.Close();
    t.ParamByName(QStringLiteral("CHAVE"))->SetAsFloat(chave);
    t.Open();
    if (t.IsEmpty()) return;
    t.Edit();
    if (DBE_Data_Vencimento->CanFocus()) DBE_Data_Vencimento->SetFocus();
}

TF_Titulo_Receber_Novo_Detalhe::~TF_Titulo_Receber_Novo_Detalhe() {
    if (F_Titulo_Receber_Novo_Detalhe == this) F_Titulo_Receber_Novo_Detalhe = nullptr;
}

void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(const QVariant& codigo) {
    if (!codigo.isValid() || codigo.toString().trimmed().isEmpty()) return;
    const QVariant empresa = MainTable && MainTable->Active() ? MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()
                                                              : QVariant();
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral(
        "SELECT COUNT(*) QTDE FROM VELDA_FIS.CONTA_CONTABIL CC\n"
        " WHERE CC.CONTA = :CONTA\n"
        "   AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VELDA_FIS.FILIAL F\n"
        "                                                              WHERE F.CODIGO_FILIAL = :EMPRESA))\n"
        "   AND VELDA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0"));
    Q.ParamByName(QStringLiteral("CONTA"))->SetValue(codigo);
    Q.ParamByName(QStringLiteral("EMPRESA"))->SetValue(empresa);
    Q.Open();
    if (Q.Fields(0)->AsInteger() > 0) return;
    ui::MessageBox(QStringLiteral("Conta Contábil inválida para a empresa do título!"), QStringLiteral(".:: Atenção ::."),
                   ui::MB_ICONWARNING);
    rtl::Abort();
}
