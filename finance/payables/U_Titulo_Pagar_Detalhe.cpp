#include "finance/payables/U_Titulo_Pagar_Detalhe.h"

#include <QAbstractButton>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe = nullptr;

namespace {
enum Origem {
    NotasEntrada,
    Contratos,
    Adiantamento,
    OutrasDespesas,
    Previsoes,
    Academico,
    Conversao,
    FolhaPagamento
};
}

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(ui::Component* owner, data::DataSource* titulos)
    : TF_DetailGrid2(owner, QStringLiteral("F_Titulo_Pagar_Detalhe")),
      Q_Total(&Data_Base(), "Q_Total"),
      Q_Custo_Titulo_Pagar(&Data_Base(), "Q_Custo_Titulo_Pagar") {
    SetCaption(QStringLiteral("Título Pagar Detalhe"));
    SetClientWidth(560);
    SetClientHeight(330);
    Q_Total.SQL().SetText(QStringLiteral(
        "SELECT T.VALOR, NVL(T.ABATIMENTO, 0) ABATIMENTO, NVL(T.DESPESAS, 0) DESPESAS,\n"
        "       VELDA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, SYSDATE, "
        "T.CODIGO_INDICE) VALOR_PAGO,\n"
        "       VELDA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, SYSDATE) VALOR_ABERTO\n"
        "  FROM VELDA_FIN.TITULO_PAGAR T\n"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :Chave"));
    Q_Custo_Titulo_Pagar.SQL().SetText(
        QStringLiteral("SELECT ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, VALOR\n"
                       "  FROM VELDA_FIN.CUSTO_TITULO_PAGAR\n"
                       " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"));

    auto rotulo = [this](const char* nome, const char* texto, int x, int y) {
        auto* l = new ui::Label(this, QLatin1String(nome), this);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, y, 110, 15);
        return l;
    };
    auto campo = [this, titulos](const char* nome, const char* coluna, int x, int y, int largura) {
        auto* e = new ui::DBEdit(this, QLatin1String(nome), this);
        e->SetBounds(x, y, largura, 21);
        e->Bind(titulos, QLatin1String(coluna));
        return e;
    };
    auto data = [this, titulos](const char* nome, const char* coluna, int x, int y) {
        auto* e = new ui::DBDateEdit(this, QLatin1String(nome), this);
        e->SetBounds(x, y, 100, 21);
        e->Bind(titulos, QLatin1String(coluna));
        return e;
    };
    rotulo("Label5", "Empresa", 8, 48);
    DBEdit20 = campo("DBEdit20", "CODIGO_EMPRESA", 8, 64, 60);
    b_Empresa = new ui::SpeedButton(this, QStringLiteral("b_Empresa"), this);
    b_Empresa->SetCaption(QStringLiteral("..."));
    b_Empresa->SetBounds(72, 64, 23, 21);
    rotulo("Label6", "Espécie", 126, 48);
    DBEdit15 = campo("DBEdit15", "CODIGO_ESPECIE", 126, 64, 60);
    rotulo("Label7", "Emissão", 322, 48);
    DBDateEdit1 = data("DBDateEdit1", "DATA_EMISSAO", 322, 64);
    rotulo("Label1", "Número Título", 8, 94);
    DBE_Numero_Titulo = campo("DBE_Numero_Titulo", "NUMERO_TITULO", 8, 110, 110);
    rotulo("Label2", "Fornecedor", 126, 94);
    DBE_Fornecedor = campo("DBE_Fornecedor", "CODIGO_FORNECEDOR", 126, 110, 80);
    DBT_Razao_Social = new ui::DBText(this, QStringLiteral("DBT_Razao_Social"), this);
    DBT_Razao_Social->SetBounds(212, 113, 330, 15);
    DBT_Razao_Social->Bind(titulos, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
    // The supplier typed brings its name (none for an unknown code).
    DBE_Fornecedor->OnExit = [this](ui::Component&) {
        if (!MainTable || (MainTable->State() != data::dsInsert && MainTable->State() != data::dsEdit))
            return;
        const QVariant codigo = MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value();
        MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"))
            ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                                       QStringLiteral("CODIGO_FORNECEDOR"), codigo));
    };
    rotulo("Label3", "Vencimento", 8, 140);
    DBE_Data_Vencimento = data("DBE_Data_Vencimento", "DATA_VENCIMENTO", 8, 156);
    rotulo("Label4", "Valor", 126, 140);
    DBE_Valor = campo("DBE_Valor", "VALOR", 126, 156, 110);
    rotulo("Label8", "Limite Desconto", 322, 140);
    DBDateEdit4 = data("DBDateEdit4", "DATA_DESCONTO", 322, 156);
    b_parcela = new ui::SpeedButton(this, QStringLiteral("b_parcela"), this);
    b_parcela->SetCaption(QStringLiteral("G&erar Parcelas"));
    b_parcela->SetBounds(430, 156, 110, 21);
    RG_Origem = new ui::DBRadioGroup(this, QStringLiteral("RG_Origem"), this);
    RG_Origem->SetCaption(QStringLiteral("Origem"));
    RG_Origem->SetBounds(8, 186, 534, 92);
    RG_Origem->SetColumns(4);
    RG_Origem->SetItems({QStringLiteral("Notas de Entrada"), QStringLiteral("Contratos"),
                         QStringLiteral("Adiantamento"), QStringLiteral("Outras Despesas"),
                         QStringLiteral("Previsões"), QStringLiteral("Acadêmico"),
                         QStringLiteral("Conversão"), QStringLiteral("Folha Pagamento")});
    RG_Origem->SetValues({QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("D"),
                          QStringLiteral("P"), QStringLiteral("C"), QStringLiteral("O"),
                          QStringLiteral("L")});
    RG_Origem->Bind(titulos, QStringLiteral("ORIGEM"));
    lblOrdemVenda = new ui::Label(this, QStringLiteral("lblOrdemVenda"), this);
    lblOrdemVenda->SetCaption(QString());
    lblOrdemVenda->SetBounds(8, 290, 534, 15);
    FirstTabField = DBE_Numero_Titulo;
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() {
    if (F_Titulo_Pagar_Detalhe == this) F_Titulo_Pagar_Detalhe = nullptr;
}

void TF_Titulo_Pagar_Detalhe::HabilitaOrigem(int opcao, bool habilitada) {
    if (QAbstractButton* b = RG_Origem->ItemButton(opcao)) b->setEnabled(habilitada);
}

bool TF_Titulo_Pagar_Detalhe::OrigemHabilitada(int opcao) const {
    const QAbstractButton* b = RG_Origem->ItemButton(opcao);
    return b && b->isEnabled();
}

void TF_Titulo_Pagar_Detalhe::FormShow(ui::Component& sender) {
    TF_DetailGrid2::FormShow(sender);
    for (ui::Control* c :
         {static_cast<ui::Control*>(DBE_Numero_Titulo), static_cast<ui::Control*>(DBE_Fornecedor),
          static_cast<ui::Control*>(DBE_Data_Vencimento), static_cast<ui::Control*>(DBE_Valor),
          static_cast<ui::Control*>(DBDateEdit4), static_cast<ui::Control*>(DBEdit15)})
        c->SetEnabled(AtivaOuDesativa == 1);
    // The issue date is typed only where the list allows it (a new stand-alone expense).
    const bool emissao = F_Titulo_Pagar && MainTable && F_Titulo_Pagar->habilitarDataEmissao(*MainTable);
    DBDateEdit1->SetEnabled(emissao);
    DBDateEdit1->SetColor(emissao ? ui::clWindow : ui::clBtnFace);
}

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {
    if (!MainTable || !MainTable->Active() || MainTable->IsEmpty()) return;
    data::Query& t = *MainTable;
    const data::Field* nota = t.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    if (nota->IsNull() || nota->AsFloat() == 0) return;
    Q_Custo_Titulo_Pagar.Close();
    Q_Custo_Titulo_Pagar.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetValue(t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    Q_Custo_Titulo_Pagar.Open();
    const data::Field* valor = t.FieldByName(QStringLiteral("VALOR"));
    const QVariant anterior = valor->OldValue();
    const bool mudouValor =
        anterior.isValid() && !anterior.isNull() && anterior.toDouble() != valor->AsFloat();
    if (!Q_Custo_Titulo_Pagar.IsEmpty() && !mudouValor) return;
    const QVariant inicio = LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    if (!inicio.isValid() || inicio.isNull()) return;
    if (inicio.toDateTime().date() > t.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date())
        return;
    data::Query q(&Data_Base(), "Q_GeraCusto");
    q.SQL().SetText(
        QStringLiteral("BEGIN\n"
                       "  VELDA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:SEQUENCIAL_NOTA_ENTRADA, "
                       ":SEQUENCIAL_TITULO_PAGAR,\n"
                       "                                                       :DATA_VENCIMENTO);\n"
                       "END;"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(nota->Value());
    q.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetValue(t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    q.ParamByName(QStringLiteral("DATA_VENCIMENTO"))->SetDataType(data::ftDateTime);
    q.ParamByName(QStringLiteral("DATA_VENCIMENTO"))
        ->SetValue(t.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->Value());
    q.ExecSQL();
    // Inside the save's transaction the apportionment is kept or undone with the title.
    Data_Base().CommitAtOnce();
    Q_Custo_Titulo_Pagar.Close();
    Q_Custo_Titulo_Pagar.Open();
}

void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() {
    if (!F_Titulo_Pagar || !F_Titulo_Pagar->Showing() || !MainTable || !MainTable->Active()) return;
    const QString origem = MainTable->FieldByName(QStringLiteral("ORIGEM"))->AsString();
    if (origem != QLatin1String("D") && origem != QLatin1String("P")) return;
    for (int o : {NotasEntrada, Contratos, Adiantamento, Previsoes, Academico, Conversao})
        HabilitaOrigem(o, false);
    HabilitaOrigem(OutrasDespesas, true);
}
