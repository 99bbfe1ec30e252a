// The payable-title editor's tabs "Títulos de Adiantamento" (the advance titles that settled this one),
// "Histórico Cancelamento PagFor" (its cancelled electronic payments) and "Hist. Cancelamento Baixa"
// (its cancelled settlements).

#include "core/U_DataModule_Library.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

#include <tuple>

namespace {

using Coluna = std::tuple<const char*, const char*, int>;

// Builds one of this unit's grids: read-only, placed at 8,8 and 740 wide, so that only the height
// and the columns differ between callers. Columns appear in list order, and their widths should
// add up to less than 740; the advance titles use 70+120+100+90+240+100 = 720, which leaves 20
// over.
ui::DBGrid* Grade(ui::Component* dono, const QString& nome, ui::Control* aba, data::DataSource* fonte,
                  std::initializer_list<Coluna> colunas, int altura) {
    auto* g = new ui::DBGrid(dono, nome, aba);
    g->SetBounds(8, 8, 740, altura);
    g->SetDataSource(fonte);
    g->SetReadOnly(true);
    for (const auto& [campo, titulo, largura] : colunas) {
        auto* c = g->Columns.Add();
        c->FieldName = QLatin1String(campo);
        // Captions carry accents, as in "Número Título", so they are read as UTF-8; the field
        // names are plain ASCII and can go through Latin-1.
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
    return g;
}

// Gives the same display format to several fields. A name that the dataset lacks is skipped, so a
// column dropped from the SELECT does not stop the query from opening.
void Formata(data::Dataset& d, std::initializer_list<const char*> campos, const QString& formato) {
    for (const char* c : campos)
        if (data::Field* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(formato);
}

}  // namespace

// Prepares the query and the controls without opening anything; AbreTitulosAdiantamento runs the
// query later and needs the label made here. SUM(...) OVER () repeats the grand total on each row:
// advances that paid 100 and 50 both carry TOTAL_PAGO 150, so the total can be read from whichever
// row is current. The left join keeps an advance whose supplier is not found.
void TF_Titulo_Pagar_Detalhe::CriaTitulosAdiantamento(ui::TabSheet* aba) {
    Q_TitulosAdiantamento.SQL().SetText(QStringLiteral(
        "SELECT A.SEQUENCIAL_TITULO_ADIANTAMENTO, T.NUMERO_TITULO, T.VALOR, T.DATA_BAIXA, F.RAZAO_SOCIAL,\n"
        "       A.VALOR_PAGO, SUM(A.VALOR_PAGO) OVER () TOTAL_PAGO\n"
        "  FROM VELDA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO A\n"
        "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_ADIANTAMENTO\n"
        "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
        " WHERE A.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar\n"
        " ORDER BY A.SEQUENCIAL_TITULO_ADIANTAMENTO"));
    // Set on opening because the formats belong to the fields of the opened result. The part after
    // the semicolon is for negative values and keeps their minus sign.
    Q_TitulosAdiantamento.AfterOpen = [](data::Dataset& d) {
        Formata(d, {"VALOR", "VALOR_PAGO", "TOTAL_PAGO"}, QStringLiteral(",0.00;-,0.00"));
    };
    dbgTitulosAdiantamento = Grade(this, QStringLiteral("dbgTitulosAdiantamento"), aba, &DS_TitulosAdiantamento,
                                   {Coluna{"SEQUENCIAL_TITULO_ADIANTAMENTO", "Chave", 70},
                                    Coluna{"NUMERO_TITULO", "Número Título", 120}, Coluna{"VALOR", "Valor Título", 100},
                                    Coluna{"DATA_BAIXA", "Data Baixa", 90}, Coluna{"RAZAO_SOCIAL", "Fornecedor", 240},
                                    Coluna{"VALOR_PAGO", "Valor Pago", 100}},
                                   290);
    auto* l = new ui::Label(this, QStringLiteral("Label46"), aba);
    l->SetCaption(QStringLiteral("Total Pago"));
    l->SetBounds(540, 306, 70, 15);
    lblTotalPago = new ui::Label(this, QStringLiteral("lblTotalPago"), aba);
    // With automatic sizing off, the label keeps its width of 130 and the right alignment has room
    // to work. Its right edge, 618+130 = 748, meets that of the grid, 8+740.
    lblTotalPago->SetAutoSize(false);
    lblTotalPago->SetAlignment(ui::taRightJustify);
    lblTotalPago->SetBounds(618, 306, 130, 15);
}

// Prepares two independent histories, one for each tab, and leaves both queries closed until
// AbreHistoricosCancelamento. Both list the latest cancellation first.
void TF_Titulo_Pagar_Detalhe::CriaHistoricosCancelamento(ui::TabSheet* pagFor, ui::TabSheet* baixa) {
    // DECODE has no default here, so a RETORNO other than E, O, R or F comes out as null and its
    // cell stays blank. The left join keeps a cancelled payment even when its electronic payment
    // row no longer matches.
    Q_HistoricoCancelamentoPagFor.SQL().SetText(QStringLiteral(
        "SELECT H.SEQUENCIAL_PAGAMENTO, P.NUMERO_PAGAMENTO, H.DATA_PAGAMENTO, H.MODALIDADE_PAGAMENTO,\n"
        "       DECODE(H.RETORNO, 'E', 'Enviado', 'O', 'OK', 'R', 'Rejeitado', 'F', 'Finalizado') RETORNO,\n"
        "       H.DATA_BAIXA, H.USUARIO_CANCELAMENTO, H.DATA_CANCELAMENTO\n"
        "  FROM VELDA_FIN.HISTORICO_CANCELAMENTO_PAGFOR H\n"
        "  LEFT JOIN VELDA_FIN.PAGAMENTO_ELETRONICO P ON P.ID_PAGAMENTO_ELETRONICO = H.ID_PAGAMENTO_ELETRONICO\n"
        " WHERE H.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar\n"
        " ORDER BY H.DATA_CANCELAMENTO DESC"));
    auto* titulo = new ui::Label(this, QStringLiteral("Label47"), pagFor);
    titulo->SetCaption(QStringLiteral("Cancelamento"));
    titulo->SetBounds(8, 6, 100, 15);
    dbgHistoricoCancelamentoPagFor =
        Grade(this, QStringLiteral("dbgHistoricoCancelamentoPagFor"), pagFor, &DTS_HistoricoCancelamentoPagFor,
              {Coluna{"SEQUENCIAL_PAGAMENTO", "Chave", 60}, Coluna{"NUMERO_PAGAMENTO", "Número Pagamento", 120},
               Coluna{"DATA_PAGAMENTO", "Data Pagamento", 100}, Coluna{"MODALIDADE_PAGAMENTO", "Modalidade", 130},
               Coluna{"RETORNO", "Retorno", 80}, Coluna{"DATA_BAIXA", "Data Baixa", 80},
               Coluna{"USUARIO_CANCELAMENTO", "Usuário", 80}, Coluna{"DATA_CANCELAMENTO", "Data", 80}},
              290);
    // Grade puts a grid at top 8, which would cover the caption that runs from 6 to 21, so this
    // one is moved down and ends at 26+290 = 316.
    dbgHistoricoCancelamentoPagFor->SetTop(26);

    // ID_DOCUMENTO is compared together with TIPO 'P', so a row with the same number under another
    // type is left out. The parameter is called sequencial_titulo here, not
    // sequencial_titulo_pagar as in the other queries of this unit.
    Q_HistoricoCancelamento.SQL().SetText(QStringLiteral(
        "SELECT H.DATA_CRIACAO, H.DATA, H.USUARIO, H.VALOR\n"
        "  FROM VELDA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA H\n"
        " WHERE H.TIPO = 'P' AND H.ID_DOCUMENTO = :sequencial_titulo\n"
        " ORDER BY H.DATA_CRIACAO DESC"));
    Q_HistoricoCancelamento.AfterOpen = [](data::Dataset& d) { Formata(d, {"VALOR"}, QStringLiteral("##,###,##0.00")); };
    dbgHistoricoCancelamento = Grade(this, QStringLiteral("dbgHistoricoCancelamento"), baixa, &dsHistoricoCancelamento,
                                     {Coluna{"DATA_CRIACAO", "Cancelamento", 130}, Coluna{"USUARIO", "Usuário", 120},
                                      Coluna{"DATA", "Baixa", 100}, Coluna{"VALOR", "Valor", 110}},
                                     310);
}

// Reloads the advances for the current title. Without an active title table it returns early and
// leaves the tab and the total as they were.
void TF_Titulo_Pagar_Detalhe::AbreTitulosAdiantamento() {
    if (!MainTable || !MainTable->Active()) return;
    Q_TitulosAdiantamento.Close();
    Q_TitulosAdiantamento.ParamByName(QStringLiteral("sequencial_titulo_pagar"))
        ->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value());
    Q_TitulosAdiantamento.Open();
    tabTitulosAdiantamento->SetTabVisible(!Q_TitulosAdiantamento.IsEmpty());
    // TOTAL_PAGO exists only on a row, so an empty result must clear the caption instead of
    // reading the field. DisplayText brings the format set in AfterOpen.
    lblTotalPago->SetCaption(Q_TitulosAdiantamento.IsEmpty()
                                 ? QString()
                                 : Q_TitulosAdiantamento.FieldByName(QStringLiteral("TOTAL_PAGO"))->DisplayText());
}

// Reads the title's key once and runs both history queries with it, closing each before its
// parameter changes. Only the PagFor tab is shown or hidden by its result; this method does not
// touch the visibility of the settlement tab.
void TF_Titulo_Pagar_Detalhe::AbreHistoricosCancelamento() {
    if (!MainTable || !MainTable->Active()) return;
    const QVariant titulo = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value();
    Q_HistoricoCancelamentoPagFor.Close();
    Q_HistoricoCancelamentoPagFor.ParamByName(QStringLiteral("sequencial_titulo_pagar"))->SetValue(titulo);
    Q_HistoricoCancelamentoPagFor.Open();
    TabSheet7->SetTabVisible(!Q_HistoricoCancelamentoPagFor.IsEmpty());
    Q_HistoricoCancelamento.Close();
    Q_HistoricoCancelamento.ParamByName(QStringLiteral("sequencial_titulo"))->SetValue(titulo);
    Q_HistoricoCancelamento.Open();
}
