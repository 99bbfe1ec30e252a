#include "incoming/items/U_Relatorio_Nota_Entrada_Unica.h"

#include <tuple>

#include "core/U_DataModule_Library.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/SysUtils.h"

namespace {

const char* const SqlItens =
    "SELECT I.CODIGO_MATERIAL, M.NOME NOME_MATERIAL, I.CODIGO_ALMOXARIFADO, I.QUANTIDADE_UND, "
    "I.UNIDADE_ENTRADA,\n"
    "       I.VALOR_TOTAL, VELDA_MAT.CUSTO_MEDIO(I.CODIGO_MATERIAL, SYSDATE, N.CODIGO_EMPRESA) CUSTO_MEDIO\n"
    "  FROM VELDA_MAT.NOTA_ENTRADA N, VELDA_MAT.ITEM_ENTRADA I, VELDA_MAT.V_MATERIAL M, "
    "VELDA_MAT.ALMOXARIFADO A\n"
    " WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
    "   AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
    "   AND A.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO\n"
    "   AND I.CODIGO_ALMOXARIFADO > 0 AND I.CODIGO_MATERIAL > 0 AND N.SEQUENCIAL_NOTA_ENTRADA > 0\n"
    "   AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
    " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA";

// The note row: the header screen's main dataset, as the register hands it over.
data::Query* NotaCorrente() {
    if (F_Nota_Entrada_Detalhe_Novo && F_Nota_Entrada_Detalhe_Novo->MainTable)
        return F_Nota_Entrada_Detalhe_Novo->MainTable;
    return F_Nota_Entrada_Novo ? &F_Nota_Entrada_Novo->Q_Nota_Entrada : nullptr;
}

}  // namespace

TF_Relatorio_Nota_Entrada_Unica::TF_Relatorio_Nota_Entrada_Unica()
    : TF_Relatorio_Default(QStringLiteral("F_Relatorio_Nota_Entrada_Unica")),
      Query1(&Data_Base(), QStringLiteral("Query1")),
      Q_Item_Entrada(&Data_Base(), QStringLiteral("Q_Item_Entrada")),
      Corpo(Detail) {
    Query1.SQL().SetText(QStringLiteral("SELECT 1 FROM DUAL"));
    Q_Item_Entrada.SQL().SetText(QString::fromUtf8(SqlItens));
    Title = QStringLiteral("Nota de Entrada");
    QRLabel1->Caption = QStringLiteral("Nota de Entrada");
    const double largura = Page.BandWidth();

    Corpo.Name = QStringLiteral("Corpo");
    Corpo.NewPage = true;
    Corpo.Height = 52;
    auto titulo = [this](const QString& nome, const QString& texto, double left, double top, double width) {
        auto* l = Corpo.Add<report::Label>(nome, texto, left, top, width, 5.0);
        l->Font.setPointSize(9);
        l->Font.setBold(true);
        return l;
    };
    auto valor = [this](const QString& nome, double left, double top, double width) {
        auto* l = Corpo.Add<report::Label>(nome, QString(), left, top, width, 5.0);
        l->Font.setPointSize(9);
        return l;
    };
    titulo(QStringLiteral("QRLabel2"), QStringLiteral("Número"), 0, 2, 32);
    QRL_Numero = valor(QStringLiteral("QRL_Numero"), 34, 2, 40);
    titulo(QStringLiteral("QRLabel3"), QStringLiteral("Empresa Origem"), 0, 8, 32);
    QRL_EmpresaOrigem = valor(QStringLiteral("QRL_EmpresaOrigem"), 34, 8, 40);
    titulo(QStringLiteral("QRLabel7"), QStringLiteral("Empresa Destino"), 0, 14, 32);
    QRL_EmpresaDestino = valor(QStringLiteral("QRL_EmpresaDestino"), 34, 14, 40);
    titulo(QStringLiteral("QRLabel8"), QStringLiteral("Entrada"), 100, 2, 32);
    QRL_Entrada = valor(QStringLiteral("QRL_Entrada"), 134, 2, 40);
    titulo(QStringLiteral("QRLabel9"), QStringLiteral("Emissão"), 100, 8, 32);
    QRL_Emissao = valor(QStringLiteral("QRL_Emissao"), 134, 8, 40);
    titulo(QStringLiteral("QRLabel10"), QStringLiteral("Total dos Itens"), 100, 14, 32);
    QRL_TotalItens = valor(QStringLiteral("QRL_TotalItens"), 134, 14, 40);
    titulo(QStringLiteral("QRLabel11"), QStringLiteral("Total da Nota"), 100, 20, 32);
    QRL_TotalNota = valor(QStringLiteral("QRL_TotalNota"), 134, 20, 40);
    for (report::Label* l : {QRL_TotalItens, QRL_TotalNota}) l->Alignment = report::TAlignment::Right;
    auto* materiais =
        titulo(QStringLiteral("QRLabel12"), QStringLiteral("M A T E R I A I S"), 0, 30, largura);
    materiais->Alignment = report::TAlignment::Center;
    materiais->Font.setPointSize(10);
    Corpo.Add<report::Shape>(QStringLiteral("QRShape3"), 0.0, 37.0, largura, 0.3);
    // Columns of the title row and of the item lines: name, left, width, right-aligned.
    struct Coluna {
        const char* titulo;
        const char* campo;
        const char* mascara;
        double left, width;
        bool direita;
    };
    const Coluna colunas[] = {
        {"Item", "CODIGO_MATERIAL", "00000", 0, 14, false},
        {"Material", "NOME_MATERIAL", "", 16, 74, false},
        {"Almox.", "CODIGO_ALMOXARIFADO", "000", 92, 12, false},
        {"Qtde.", "QUANTIDADE_UND", "###,##0.00", 106, 22, true},
        {"Unid.", "UNIDADE_ENTRADA", "", 131, 10, false},
        {"Total", "VALOR_TOTAL", "###,##0.00", 143, 22, true},
        {"C.Médio (R$)", "CUSTO_MEDIO", "###,##0.00", 167, 23, true},
    };
    Materiais = &Corpo.AddSubReport(QStringLiteral("Materiais"));
    Materiais->Detail.Height = 5.5;
    int n = 13;
    for (const Coluna& c : colunas) {
        auto* t =
            titulo(QStringLiteral("QRLabel%1").arg(n++), QString::fromUtf8(c.titulo), c.left, 40, c.width);
        auto* d = Materiais->Detail.Add<report::DBText>(QStringLiteral("QRDB%1").arg(QLatin1String(c.campo)),
                                                        QLatin1String(c.campo), c.left, 0.25, c.width, 5.0);
        d->Font.setPointSize(8);
        d->DisplayFormat = QLatin1String(c.mascara);
        if (c.direita) t->Alignment = d->Alignment = report::TAlignment::Right;
    }
    Materiais->SetDataPipeline(report::PipelineDe(Q_Item_Entrada));
    SetDataPipeline(report::PipelineDe(Query1));

    BeforePrint = [this](report::Report& r) { F_Relatorio_Nota_Entrada_UnicaBeforePrint(r); };
}

void TF_Relatorio_Nota_Entrada_Unica::SetEmpresaDestinoID(int value) {
    FEmpresaDestinoID = value;
}

void TF_Relatorio_Nota_Entrada_Unica::F_Relatorio_Nota_Entrada_UnicaBeforePrint(report::Report&) {
    data::Query* nota = NotaCorrente();
    if (!nota) return;
    auto campo = [nota](const char* nome) { return nota->FieldByName(QLatin1String(nome)); };
    Q_Item_Entrada.Close();
    Q_Item_Entrada.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsInteger(campo("SEQUENCIAL_NOTA_ENTRADA")->AsInteger());
    Q_Item_Entrada.Open();
    if (!Query1.Active()) Query1.Open();

    QRL_Numero->Caption = campo("NOTA_ENTRADA")->AsString();
    QRL_EmpresaOrigem->Caption = campo("CODIGO_EMPRESA")->AsString();
    auto data = [&](const char* nome) {
        return campo(nome)->IsNull() ? QString() : rtl::DateToStr(campo(nome)->AsDateTime());
    };
    QRL_Entrada->Caption = data("DATA_ENTRADA");
    QRL_Emissao->Caption = data("DATA_EMISSAO");
    QRL_TotalItens->Caption =
        rtl::FormatFloat(QStringLiteral("###,##0.00"), campo("TOTAL_PRODUTOS")->AsFloat());
    QRL_TotalNota->Caption = rtl::FormatFloat(QStringLiteral("###,##0.00"), campo("VALOR_TOTAL")->AsFloat());
    QRL_EmpresaDestino->Caption = QString::number(FEmpresaDestinoID);
}
