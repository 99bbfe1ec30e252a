// The payable-title editor's tab "Conversão": the conversion the title took part in, the titles it took
// (with the value taken of each) and the titles it became. Shown only for a title of a conversion.

#include "core/U_DataModule_Library.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Writes the same SELECT for the two sides of a conversion, differing in the joined title, the
// value and DISTINCT. For the origin, each item gives a row with the value taken in that item. For
// the destination, three items that lead to one title would repeat it three times, so DISTINCT
// folds them into one row with the title's own value. Both values are called VALOR, so the grids
// and formats need no distinction. With DISTINCT, Oracle requires the ORDER BY column to stay in
// the select list.
QString SqlConversao(bool origem) {
    const QString ligacao = origem ? QStringLiteral("I.SEQUENCIAL_TITULO_ORIGEM") : QStringLiteral("I.SEQUENCIAL_TITULO_DESTINO");
    return QStringLiteral("SELECT ") + (origem ? QString() : QStringLiteral("DISTINCT ")) +
           QStringLiteral("T.SEQUENCIAL_TITULO_PAGAR, F.RAZAO_SOCIAL, T.DATA_EMISSAO, T.DATA_VENCIMENTO, ") +
           (origem ? QStringLiteral("I.VALOR") : QStringLiteral("T.VALOR")) +
           QStringLiteral(" VALOR,\n"
                          "       T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA, T.NUMERO_TITULO, C.SEQUENCIAL_CONVERSAO, C.DATA,\n"
                          "       E.CODIGO_ESPECIE\n"
                          "  FROM VELDA_FIN.CONVERSAO_TITULO_PAGAR C\n"
                          "  JOIN VELDA_FIN.ITEM_CONVERSAO_PAGAR I ON I.SEQUENCIAL_CONVERSAO_PAGAR = C.SEQUENCIAL_CONVERSAO\n"
                          "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = ") +
           ligacao +
           QStringLiteral("\n"
                          "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
                          "  LEFT JOIN VELDA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                          " WHERE C.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO AND T.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
                          " ORDER BY T.SEQUENCIAL_TITULO_PAGAR");
}

}  // namespace

// Sets up both queries and the tab's controls but opens nothing; AbreConversao does that once the
// title is known.
void TF_Titulo_Pagar_Detalhe::CriaConversao(ui::TabSheet* aba) {
    Q_ConversaoOrigem.SQL().SetText(SqlConversao(true));
    Q_ConversaoDestino.SQL().SetText(SqlConversao(false));
    for (data::Query* q : {&Q_ConversaoOrigem, &Q_ConversaoDestino})
        q->AfterOpen = [](data::Dataset& d) { d.FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral(",0.00;-,0.00")); };
    auto rotulo = [this, aba](const char* nome, const char* texto, int x, int y, int w) {
        auto* l = new ui::Label(this, QLatin1String(nome), aba);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, y, w, 15);
        return l;
    };
    // These texts are bound to the destination source, so they follow the row selected in the
    // lower grid, including its VALOR.
    auto texto = [this, aba](const char* nome, const char* coluna, int x, int y, int w) {
        auto* t = new ui::DBText(this, QLatin1String(nome), aba);
        t->SetBounds(x, y, w, 15);
        t->Bind(&ds_ConversaoDestino, QLatin1String(coluna));
        return t;
    };
    // The current destination row's conversion.
    rotulo("lblConversao", "Conversão", 8, 6, 70);
    texto("txtConversao", "SEQUENCIAL_CONVERSAO", 80, 6, 80);
    rotulo("lblDataConversao", "Data", 170, 6, 40);
    texto("txtDataConversao", "DATA", 212, 6, 90);
    rotulo("lblValorConversao", "Valor", 310, 6, 40);
    texto("txtValorConversao", "VALOR", 352, 6, 110);
    // Both grids share columns and drawing, which works because SqlConversao returns the same
    // field names for either side.
    auto grade = [this, aba](const char* nome, data::DataSource* fonte, int y) {
        auto* g = new ui::DBGrid(this, QLatin1String(nome), aba);
        g->SetBounds(8, y, 740, 126);
        g->SetDataSource(fonte);
        g->SetReadOnly(true);
        for (const auto& [campo, titulo, largura] :
             {std::tuple{"CODIGO_EMPRESA_LOCAL", "Local", 50}, std::tuple{"CODIGO_EMPRESA", "Empresa", 60},
              std::tuple{"SEQUENCIAL_TITULO_PAGAR", "Chave", 70}, std::tuple{"CODIGO_ESPECIE", "Esp", 45},
              std::tuple{"NUMERO_TITULO", "Número Título", 120}, std::tuple{"DATA_EMISSAO", "Emissão", 80},
              std::tuple{"DATA_VENCIMENTO", "Vencimento", 80}, std::tuple{"VALOR", "Valor", 100}}) {
            auto* c = g->Columns.Add();
            c->FieldName = QLatin1String(campo);
            c->Title.Caption = QString::fromUtf8(titulo);
            c->Width = largura;
        }
        // The open title's row in navy bold, the selected cell of the focused grid in white.
        g->OnDrawColumnCell = [this, g](ui::DBGridDrawArgs& a) {
            // The style is reset first, so each path below starts from plain text and bold from a
            // cell drawn before cannot carry over.
            a.Canvas.Font.Style = 0;
            // The early return keeps the selected cell white and plain even on the open title's
            // row. In a grid without focus the selected cell goes on to the usual colours.
            if ((a.State & ui::gdSelected) && g->Focused()) {
                a.Canvas.Font.Color = ui::clWhite;
                return;
            }
            // The keys are compared as 64-bit integers, so the variant types of the two datasets
            // need not match. MainTable is tested first because a repaint may come while no title
            // is open.
            const bool doTitulo = MainTable && MainTable->Active() &&
                                  a.FieldValue(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).toLongLong() ==
                                      MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsLargeInt();
            a.Canvas.Font.Color = doTitulo ? ui::clNavy : ui::clBlack;
            if (doTitulo) a.Canvas.Font.Style = ui::fsBold;
        };
        return g;
    };
    // The two blocks are stacked without overlap: the origin grid covers 44 to 170, and the
    // destination caption starts at 176 with its grid from 192 to 318.
    rotulo("lblOrigem", "Origem", 8, 28, 100);
    dbg_Origem = grade("dbg_Origem", &ds_ConversaoOrigem, 44);
    rotulo("lblDestino", "Destino", 8, 176, 100);
    dbg_Destino = grade("dbg_Destino", &ds_ConversaoDestino, 192);
}

// Works in two steps: it finds the conversion through the items that name the title on either
// side, then loads both lists by that conversion's key.
void TF_Titulo_Pagar_Detalhe::AbreConversao() {
    if (!MainTable || !MainTable->Active()) return;
    const QVariant chave = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    data::Query q(&Data_Base(), "Q_ChaveConversao");
    // An aggregate without GROUP BY returns exactly one row, so the first field can be read
    // without an empty test; NVL turns "no conversion" into 0. A title that is a destination in
    // conversion 5 and an origin in 9 gets 5, the lower key. :CHAVE appears twice but is set once
    // by name.
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(MIN(I.SEQUENCIAL_CONVERSAO_PAGAR), 0) FROM VELDA_FIN.ITEM_CONVERSAO_PAGAR I\n"
        " WHERE I.SEQUENCIAL_TITULO_ORIGEM = :CHAVE OR I.SEQUENCIAL_TITULO_DESTINO = :CHAVE"));
    q.ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
    q.Open();
    const QVariant conversao = q.Fields(0)->Value();
    for (data::Query* lista : {&Q_ConversaoOrigem, &Q_ConversaoDestino}) {
        lista->Close();
        lista->ParamByName(QStringLiteral("SEQUENCIAL_CONVERSAO"))->SetValue(conversao);
        lista->Open();
    }
    // The destination list alone decides whether the tab is shown. It has been reopened by now, so
    // the test speaks of the current title.
    tbs_Conversao->SetTabVisible(!Q_ConversaoDestino.IsEmpty());
}
