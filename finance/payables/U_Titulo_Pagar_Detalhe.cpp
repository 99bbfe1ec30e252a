/*
 * Builds and drives the dialog that edits one payable title: the constructor creates the queries,
 * header and tabs and wires the exit rules, FormShow decides which controls are open, and the save
 * and close handlers write the title. While the list exists, MainTable is the list's own query, so
 * an edit made here changes the list's current row. Field exits write looked-up names and
 * recomputed amounts into that row, and the bound controls show them. The order inside FormShow
 * matters, because later blocks overrule the enabling done by earlier ones. When utiliza_devolucao
 * is 1 the title is saved and committed at once through Gravar instead of the base class.
 */
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"

#include <QAbstractButton>

#include <cmath>

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "platform/data/Database.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/rtl/Relogio.h"

// Null while no dialog is registered here. The destructor resets it when it still points at the
// object being destroyed, so destroying another instance leaves a registered dialog alone.
TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe = nullptr;
// Holds the hook through which the data of an entry note reaches this dialog. It is returned by
// reference so that another unit can assign it, and as a function-local static it exists from the
// first call, whatever the initialisation order of the units. Until something is assigned it is
// empty, which DoIncoming tests before calling it.
std::function<bool(TF_Titulo_Pagar_Detalhe::DetalheNotaEntrada&)>& TF_Titulo_Pagar_Detalhe::LeDetalheNotaEntrada() {
    static std::function<bool(DetalheNotaEntrada&)> le;
    return le;
}

namespace {

// The result is dereferenced without a test all over this unit, so use it for columns the query
// surely has. Columns that may be absent go through FindField or Opcional instead.
data::Field* Campo(data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome));
}

void Mensagem(const QString& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
}

// Shows the message first and then aborts, so the statements after a call never run and callers
// need no return of their own. Whatever was written to the row before the call stays there.
[[noreturn]] void Recusa(const QString& texto, ui::TMsgDlgType tipo) {
    Mensagem(texto, tipo);
    rtl::Abort();
}

// White when open, grey when closed.
void Pinta(ui::Control* c) {
    // Reads the state at the moment of the call, so it has to come after the SetEnabled it is
    // meant to reflect. A null control is skipped.
    if (c) c->SetColor(c->Enabled() ? ui::clWindow : ui::clBtnFace);
}

// A null pointer, a NULL value and a text of blanks all count as empty. A stored zero does not,
// which is why edtFavorecidoExit also compares the code with 0.
bool Vazio(const data::Field* f) {
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

// A count (or single value) of a statement with one bound value.
QVariant Valor1(const QString& sql, const QVariant& valor) {
    // The statement must name its parameter V, and the answer is the first column of the first
    // row. Without a row the result is an invalid QVariant, whose toInt() is 0, so callers that
    // count need no special case.
    data::Query q(&Data_Base(), "Q_Valor1");
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("V"))->SetValue(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

// A column the list may not read; Null then.
QVariant Opcional(data::Dataset& d, const char* nome) {
    const data::Field* f = d.FindField(QLatin1String(nome));
    // An absent column gives an invalid QVariant while a present one may hold a NULL, so callers
    // test both isValid() and isNull() before using the value.
    return f ? f->Value() : QVariant();
}

// The workstation's day, not the database's: RelogioLocal supplies it when set, otherwise the
// machine clock does. The net value is computed from this day whereas the updated value uses
// SYSDATE, so the two can differ around midnight or when the clocks disagree.
QDate HojeEstacao() {
    return RelogioLocal ? RelogioLocal().date() : rtl::HojeNaMaquina();
}

}  // namespace

// Maps the number character by character, so its length never changes. Signs from the first table
// become a point and accented vowels lose their accent: "Nº 12/É" becomes "N. 12/E". A character
// in neither table, such as Ç or a slash, passes through unchanged.
QString NormalizaNumeroTitulo(const QString& numero) {
    static const QString ponto = QStringLiteral("$@^`~ª´º");
    static const QList<QPair<QString, QChar>> vogais{
        {QStringLiteral("ÀÁÂÃÄ"), QLatin1Char('A')}, {QStringLiteral("ÈÉÊË"), QLatin1Char('E')},
        {QStringLiteral("ÌÍÎÏ"), QLatin1Char('I')},  {QStringLiteral("ÒÓÔÕÖ"), QLatin1Char('O')},
        {QStringLiteral("ÙÚÛÜ"), QLatin1Char('U')},  {QStringLiteral("àáâãä"), QLatin1Char('a')},
        {QStringLiteral("èéêë"), QLatin1Char('e')},  {QStringLiteral("ìíîï"), QLatin1Char('i')},
        {QStringLiteral("òóôõö"), QLatin1Char('o')}, {QStringLiteral("ùúûü"), QLatin1Char('u')}};
    QString r;
    r.reserve(numero.size());
    for (const QChar c : numero) {
        if (ponto.contains(c)) {
            r += QLatin1Char('.');
            continue;
        }
        QChar s = c;
        // The search compares with the original c and not with s, and no letter stands in two
        // rows, so at most one row matches and the loop needs no early exit.
        for (const auto& [de, para] : vogais)
            if (de.contains(c)) s = para;
        r += s;
    }
    return r;
}

// Receives the data source of the titles, to which the header, document and favoured party fields
// are bound; the other tabs are filled by their own Cria methods. The statements set here get
// their text only: FormShow and the exit rules bind the key and open them once a title is known.
TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(ui::Component* owner, data::DataSource* titulos)
    : TF_DetailGrid2(owner, QStringLiteral("F_Titulo_Pagar_Detalhe")),
      Q_Total(&Data_Base(), "Q_Total"),
      Ds_Total(&Q_Total),
      Q_Custo_Titulo_Pagar(&Data_Base(), "Q_Custo_Titulo_Pagar"),
      Upd_Custo_Titulo_Pagar("Upd_Custo_Titulo_Pagar"),
      DS_Custo_Titulo_Pagar(&Q_Custo_Titulo_Pagar),
      Q_Total_Custo(&Data_Base(), "Q_Total_Custo"),
      Q_ValorAtualizado(&Data_Base(), "Q_ValorAtualizado"),
      Q_Cotacao(&Data_Base(), "Q_Cotacao"),
      Q_Notas(&Data_Base(), "Q_Notas"),
      Q_TituloPagarAnexos(&Data_Base(), "Q_TituloPagarAnexos"),
      Upd_TituloPagarAnexos("Upd_TituloPagarAnexos"),
      DS_TituloPagarAnexos(&Q_TituloPagarAnexos),
      Q_HistoricoOcorrencia(&Data_Base(), "Q_HistoricoOcorrencia"),
      Upd_HistoricoOcorrencia("Upd_HistoricoOcorrencia"),
      DS_HistoricoOcorrencia(&Q_HistoricoOcorrencia),
      Q_NotaEntrada(&Data_Base(), "Q_NotaEntrada"),
      DS_NotaEntrada(&Q_NotaEntrada),
      Q_Parametros(&Data_Base(), "Q_Parametros"),
      Q_HistoricoAprovacao(&Data_Base(), "Q_HistoricoAprovacao"),
      DS_HistoricoAprovacao(&Q_HistoricoAprovacao),
      Q_ConversaoOrigem(&Data_Base(), "Q_ConversaoOrigem"),
      ds_ConversaoOrigem(&Q_ConversaoOrigem),
      Q_ConversaoDestino(&Data_Base(), "Q_ConversaoDestino"),
      ds_ConversaoDestino(&Q_ConversaoDestino),
      Q_Baixa(&Data_Base(), "Q_Baixa"),
      DSQ_Baixa(&Q_Baixa),
      Q_ConfigVelda(&Data_Base(), "Q_ConfigVelda"),
      Q_Resumo(&Data_Base(), "Q_Resumo"),
      DS_Resumo(&Q_Resumo),
      RB_Relatorio(QStringLiteral("RB_Relatorio")),
      Q_TitulosAdiantamento(&Data_Base(), "Q_TitulosAdiantamento"),
      DS_TitulosAdiantamento(&Q_TitulosAdiantamento),
      Q_HistoricoCancelamentoPagFor(&Data_Base(), "Q_HistoricoCancelamentoPagFor"),
      DTS_HistoricoCancelamentoPagFor(&Q_HistoricoCancelamentoPagFor),
      Q_HistoricoCancelamento(&Data_Base(), "Q_HistoricoCancelamento"),
      dsHistoricoCancelamento(&Q_HistoricoCancelamento),
      Q_TipoBaixa(&Data_Base(), "Q_TipoBaixa"),
      DS_TipoBaixa(&Q_TipoBaixa),
      Q_Titulo_Modalidade(&Data_Base(), "Q_Titulo_Modalidade"),
      Upd_Titulo_Modalidade("Upd_Titulo_Modalidade"),
      DS_Titulo_Modalidade(&Q_Titulo_Modalidade),
      Q_Total_Modalidade(&Data_Base(), "Q_Total_Modalidade") {
    SetCaption(QStringLiteral("Título Pagar Detalhe"));
    SetClientWidth(760);
    SetClientHeight(580);
    // What an advance title was compensated with (notes, its occurrence, settled titles) and what of it
    // came back to the company, by advance value.
    Q_Total.SQL().SetText(QStringLiteral(
        "SELECT X.VALOR_ADIANTAMENTO, SUM(X.COMPENSADO) T_COMPENSADO, SUM(X.RESARCIDO) T_RESARCIDO,\n"
        "       X.VALOR_ADIANTAMENTO - (SUM(X.COMPENSADO) + SUM(X.RESARCIDO)) SALDO\n"
        "  FROM (\n"
        "SELECT A.VALOR_ADIANTAMENTO, 0 COMPENSADO,\n"
        "       NVL(TR.VALOR, 0) - NVL(VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER, SYSDATE), 0) RESARCIDO\n"
        "  FROM VELDA_FIN.TITULO_PAGAR T\n"
        "  JOIN VELDA_FIN.ADIANTAMENTO_FORNECEDOR A ON A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
        "  JOIN VELDA_FIN.ADIANTAMENTO_RESARCIMENTO R ON R.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
        "  JOIN VELDA_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE\n"
        "   AND T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'R' AND T.CODIGO_FORNECEDOR IS NOT NULL\n"
        "   AND T.CODIGO_EMPRESA IS NOT NULL AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.ADIANTAMENTO_FORNECEDOR AF\n"
        "         JOIN VELDA_VEN.ADIANTAMENTO_VIAGEM AV ON AV.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR\n"
        "        WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n" "   AND EXISTS (SELECT 1 FROM VELDA_FIN.CUSTO_TITULO_PAGAR CT JOIN VELDA_GER.EMPENHO E ON E.CODIGO_EMPENHO = CT.CODIGO_EMPENHO\n"
        "                WHERE CT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "UNION ALL\n"
        "SELECT T.VALOR, NVL(V.VALOR_PAGO, 0), 0\n"
        "  FROM VELDA_FIN.TITULO_PAGAR T\n"
        "  JOIN VELDA_MAT.VENCIMENTOS_NOTA V ON V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
        "  JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA\n"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE\n"
        "   AND T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'R' AND T.CODIGO_FORNECEDOR IS NOT NULL\n"
        "   AND T.CODIGO_EMPRESA IS NOT NULL AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.ADIANTAMENTO_FORNECEDOR AF\n"
        "         JOIN VELDA_VEN.ADIANTAMENTO_VIAGEM AV ON AV.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR\n"
        "        WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n" "   AND EXISTS (SELECT 1 FROM VELDA_FIN.CUSTO_TITULO_PAGAR CT JOIN VELDA_GER.EMPENHO E ON E.CODIGO_EMPENHO = CT.CODIGO_EMPENHO\n"
        "                WHERE CT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "UNION ALL\n"
        "SELECT T.VALOR, T.VALOR - (SELECT NVL(SUM(V.VALOR_PAGO), 0) FROM VELDA_MAT.VENCIMENTOS_NOTA V\n"
        "                            WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0\n"
        "  FROM VELDA_FIN.TITULO_PAGAR T\n"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE\n"
        "   AND EXISTS (SELECT 1 FROM VELDA_FIN.HISTORICO_OCORRENCIA H\n"
        "                 JOIN VELDA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        "                WHERE H.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
        "                  AND H.ID_OCORRENCIA_PAGAR = P.OCORRENCIA_ADIANTAMENTO)\n"
        "   AND EXISTS (SELECT 1 FROM VELDA_FIN.CUSTO_TITULO_PAGAR CT WHERE CT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "   AND T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'R' AND T.CODIGO_FORNECEDOR IS NOT NULL\n"
        "   AND T.CODIGO_EMPRESA IS NOT NULL AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.ADIANTAMENTO_FORNECEDOR AF\n"
        "         JOIN VELDA_VEN.ADIANTAMENTO_VIAGEM AV ON AV.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR\n"
        "        WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "UNION ALL\n"
        "SELECT T.VALOR, CASE WHEN N.VALOR_TOTAL < T.VALOR THEN N.VALOR_TOTAL ELSE T.VALOR END, 0\n"
        "  FROM VELDA_FIN.TITULO_PAGAR T\n"
        "  JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\n"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "   AND T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'R' AND T.CODIGO_FORNECEDOR IS NOT NULL\n"
        "   AND T.CODIGO_EMPRESA IS NOT NULL AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.ADIANTAMENTO_FORNECEDOR AF\n"
        "         JOIN VELDA_VEN.ADIANTAMENTO_VIAGEM AV ON AV.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR\n"
        "        WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n" "   AND EXISTS (SELECT 1 FROM VELDA_FIN.CUSTO_TITULO_PAGAR CT JOIN VELDA_GER.EMPENHO E ON E.CODIGO_EMPENHO = CT.CODIGO_EMPENHO\n"
        "                WHERE CT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "UNION ALL\n"
        "SELECT T.VALOR, NVL(A.VALOR_PAGO, 0), 0\n"
        "  FROM VELDA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO A\n"
        "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_ADIANTAMENTO\n"
        " WHERE A.SEQUENCIAL_TITULO_ADIANTAMENTO = :CHAVE\n"
        "UNION ALL\n"
        "SELECT T.VALOR, 0, 0\n"
        "  FROM VELDA_FIN.TITULO_PAGAR T\n"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.ADIANTAMENTO_RESARCIMENTO R\n"
        "                    WHERE R.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "   AND T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'R' AND T.CODIGO_FORNECEDOR IS NOT NULL\n"
        "   AND T.CODIGO_EMPRESA IS NOT NULL AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.ADIANTAMENTO_FORNECEDOR AF\n"
        "         JOIN VELDA_VEN.ADIANTAMENTO_VIAGEM AV ON AV.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR\n"
        "        WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n" "   AND EXISTS (SELECT 1 FROM VELDA_FIN.CUSTO_TITULO_PAGAR CT JOIN VELDA_GER.EMPENHO E ON E.CODIGO_EMPENHO = CT.CODIGO_EMPENHO\n"
        "                WHERE CT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        ") X\n"
        " GROUP BY X.VALOR_ADIANTAMENTO"));
    // Runs after each open, when the fields exist to be formatted. SALDO is the advance less what
    // was compensated and returned: 1000 with 600 and 150 leaves 250.00. The branches are joined
    // by UNION ALL, so two notes that paid the same amount both count, and the last branch adds a
    // row of zeros so that an advance not yet used still shows its full balance.
    Q_Total.AfterOpen = [](data::Dataset& d) {
        for (const char* c : {"VALOR_ADIANTAMENTO", "T_COMPENSADO", "T_RESARCIDO", "SALDO"})
            if (data::Field* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    // The database computes this from the stored title as of today; TRUNC drops the time of day.
    // Values still being edited in the dialog do not enter into it.
    Q_ValorAtualizado.SQL().SetText(QStringLiteral(
        "SELECT VELDA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(:SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) "
        "VALOR_ATUALIZADO FROM DUAL"));
    // For origin T the exchange value handed in is kept as it is. For the other origins the index
    // value on the date bound to HOJE is taken, or 1 when there is none, so that a multiplication
    // by it leaves the amount unchanged.
    Q_Cotacao.SQL().SetText(QStringLiteral(
        "SELECT CASE WHEN :ORIGEM = 'T' THEN :VALOR_CAMBIO ELSE NVL(VELDA_FIN.VALOR_INDICE(:CODIGO_INDICE, "
        "TRUNC(:HOJE)), 1) END VALOR_CAMBIO,\n"
        "       NVL(VELDA_FIN.VALOR_INDICE(:CODIGO_INDICE, TRUNC(:HOJE)), 1) COTACAO_HOJE FROM DUAL"));
    // FormShow opens this for the title shown. Its parameter is read back in RG_OrigemClick to
    // tell whether the open rows belong to the current title, so it must not be rebound without
    // opening the query again.
    Q_Notas.SQL().SetText(
        QStringLiteral("SELECT V.SEQUENCIAL_VENCIMENTO, V.SEQUENCIAL_NOTA_ENTRADA, V.VALOR_PAGO\n"
                       "  FROM VELDA_MAT.VENCIMENTOS_NOTA V\n"
                       " WHERE V.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
                       " ORDER BY V.SEQUENCIAL_NOTA_ENTRADA"));

    // Builds a label owned by the dialog and placed inside pai. Captions pass through fromUtf8
    // because they hold accented letters, while component names and columns are plain ASCII and
    // can be read as Latin-1.
    auto rotulo = [this](ui::Control* pai, const char* nome, const char* texto, int x, int y, int w = 90) {
        auto* l = new ui::Label(this, QLatin1String(nome), pai);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, y, w, 15);
        return l;
    };
    // Makes an edit bound to the titles' data source, so what is typed lands in the current row of
    // the titles and not in a copy held by the dialog. The source is captured by value as a
    // pointer and has to outlive the control.
    auto campo = [this, titulos](ui::Control* pai, const char* nome, const char* coluna, int x, int y,
                                 int largura) {
        auto* e = new ui::DBEdit(this, QLatin1String(nome), pai);
        e->SetBounds(x, y, largura, 21);
        e->Bind(titulos, QLatin1String(coluna));
        return e;
    };
    auto data = [this, titulos](ui::Control* pai, const char* nome, const char* coluna, int x, int y) {
        auto* e = new ui::DBDateEdit(this, QLatin1String(nome), pai);
        e->SetBounds(x, y, 100, 21);
        e->Bind(titulos, QLatin1String(coluna));
        return e;
    };
    auto texto = [this, titulos](ui::Control* pai, const char* nome, const char* coluna, int x, int y,
                                 int largura) {
        auto* t = new ui::DBText(this, QLatin1String(nome), pai);
        t->SetBounds(x, y, largura, 15);
        t->Bind(titulos, QLatin1String(coluna));
        return t;
    };
    auto botao = [this](ui::Control* pai, const char* nome, int x, int y) {
        auto* b = new ui::SpeedButton(this, QLatin1String(nome), pai);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(x, y, 23, 21);
        return b;
    };

    // ---- Header ----
    pnlCabecalho = new ui::Panel(this, QStringLiteral("pnlCabecalho"), this);
    pnlCabecalho->SetCaption(QString());
    pnlCabecalho->SetBounds(0, 40, 760, 172);
    ui::Control* h = pnlCabecalho;
    rotulo(h, "Label33", "Chave", 8, 4, 60);
    DBText1 = texto(h, "DBText1", "SEQUENCIAL_TITULO_PAGAR", 8, 23, 64);
    rotulo(h, "Label17", "Local", 80, 4, 60);
    DBEdit13 = campo(h, "DBEdit13", "CODIGO_EMPRESA_LOCAL", 80, 20, 50);
    B_Local = botao(h, "B_Local", 132, 20);
    DBT_Razao_Local = texto(h, "DBT_Razao_Local", "RAZAO_SOCIAL_LOCAL", 158, 23, 150);
    rotulo(h, "Label5", "Empresa", 318, 4, 60);
    DBEdit20 = campo(h, "DBEdit20", "CODIGO_EMPRESA", 318, 20, 50);
    b_Empresa = botao(h, "b_Empresa", 370, 20);
    DBT_Razao_Empresa = texto(h, "DBT_Razao_Empresa", "RAZAO_SOCIAL_EMPRESA", 396, 23, 150);
    rotulo(h, "Label6", "Espécie", 556, 4, 60);
    DBEdit15 = campo(h, "DBEdit15", "CODIGO_ESPECIE", 556, 20, 50);
    B_Especie = botao(h, "B_Especie", 608, 20);
    DBT_Especie = texto(h, "DBT_Especie", "DESCRICAO_ESPECIE_TITULO", 634, 23, 118);
    rotulo(h, "Label1", "Número", 8, 48, 60);
    DBEdit1 = campo(h, "DBEdit1", "NUMERO_TITULO", 8, 64, 110);
    rotulo(h, "Label2", "Fornecedor", 126, 48, 80);
    DBEdit2 = campo(h, "DBEdit2", "CODIGO_FORNECEDOR", 126, 64, 60);
    b_Fornecedor = botao(h, "b_Fornecedor", 188, 64);
    DBT_Razao_Social = texto(h, "DBT_Razao_Social", "RAZAO_SOCIAL_FORNECEDOR", 214, 67, 256);
    lblContrato = rotulo(h, "lblContrato", "Contrato", 480, 48, 70);
    DBEdit18 = campo(h, "DBEdit18", "ID_CONTRATO", 480, 64, 80);
    B_Contrato = botao(h, "B_Contrato", 562, 64);
    // Placed exactly over the contract label, field and button above. RG_OrigemChange shows one
    // set or the other according to the origin, so these two sets must not be made visible
    // together.
    lblDocumento = rotulo(h, "lblDocumento", "Documento", 480, 48, 70);
    dbdtDocumento = campo(h, "dbdtDocumento", "DOCUMENTO", 480, 64, 80);
    b_Matricula = botao(h, "b_Matricula", 562, 64);
    Label32 = rotulo(h, "Label32", "Nota Entrada", 600, 67, 150);
    RG_Origem = new ui::DBRadioGroup(this, QStringLiteral("RG_Origem"), h);
    RG_Origem->SetCaption(QStringLiteral("Origem"));
    RG_Origem->SetBounds(8, 92, 744, 74);
    RG_Origem->SetColumns(4);
    // The items are built at creation: with the academic item "Conversão" and "Folha Pagamento" move on.
    academico_ = LeConfiguracao(QStringLiteral("utiliza_academico")).toInt() == 1;
    // The two lists run in parallel: the value at a position is what is stored when the item at
    // that position is chosen, so both must be extended at the same place. Without the academic
    // item "O" is at 5 and "L" at 6; with it "C" takes 5 and they move to 6 and 7. PosicaoOrigem
    // therefore looks a position up by its value.
    QStringList itens{QStringLiteral("Notas de Entradas"), QStringLiteral("Contratos"),
                      QStringLiteral("Adiantamento"), QStringLiteral("Outras Despesas"), QStringLiteral("Previsões")};
    QStringList valores{QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("D"),
                        QStringLiteral("P")};
    if (academico_) {
        itens << QStringLiteral("Acadêmico");
        valores << QStringLiteral("C");
    }
    itens << QStringLiteral("Conversão") << QStringLiteral("Folha Pagamento");
    valores << QStringLiteral("O") << QStringLiteral("L");
    RG_Origem->SetItems(itens);
    RG_Origem->SetValues(valores);
    RG_Origem->Bind(titulos, QStringLiteral("ORIGEM"));

    // ---- Tabs ----
    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetBounds(0, 214, 760, 366);
    PageControl1->OnChange = [this](ui::Component& s) { PageControl1Change(s); };
    tsDocumento = new ui::TabSheet(this, QStringLiteral("tsDocumento"), PageControl1);
    tsDocumento->SetCaption(QStringLiteral("Documento"));
    tsFavorecido = new ui::TabSheet(this, QStringLiteral("tsFavorecido"), PageControl1);
    tsFavorecido->SetCaption(QStringLiteral("Favorecido"));
    TabSheet3 = new ui::TabSheet(this, QStringLiteral("TabSheet3"), PageControl1);
    TabSheet3->SetCaption(QStringLiteral("Histórico Pagamento"));
    CriaHistoricoPagamento(TabSheet3);
    TabSheet4 = new ui::TabSheet(this, QStringLiteral("TabSheet4"), PageControl1);
    TabSheet4->SetCaption(QStringLiteral("Modalidade Pagamento"));
    CriaModalidades(TabSheet4, titulos);
    TabSheet6 = new ui::TabSheet(this, QStringLiteral("TabSheet6"), PageControl1);
    TabSheet6->SetCaption(QStringLiteral("Nota Entrada"));
    tsDistribuicao = new ui::TabSheet(this, QStringLiteral("tsDistribuicao"), PageControl1);
    tsDistribuicao->SetCaption(QStringLiteral("Distribuição Financeira"));
    CriaDistribuicao(tsDistribuicao);
    tsOcorrencias = new ui::TabSheet(this, QStringLiteral("tsOcorrencias"), PageControl1);
    tsOcorrencias->SetCaption(QStringLiteral("Ocorrências"));
    CriaOcorrencias(tsOcorrencias);
    CriaNotasEntrada(TabSheet6);
    tabAnexos = new ui::TabSheet(this, QStringLiteral("tabAnexos"), PageControl1);
    tabAnexos->SetCaption(QStringLiteral("Anexos"));
    CriaAnexos(tabAnexos);
    tbsHistoricoAprovacao = new ui::TabSheet(this, QStringLiteral("tbsHistoricoAprovacao"), PageControl1);
    tbsHistoricoAprovacao->SetCaption(QStringLiteral("Histórico Aprovação"));
    CriaHistoricoAprovacao(tbsHistoricoAprovacao);
    tbs_Conversao = new ui::TabSheet(this, QStringLiteral("tbs_Conversao"), PageControl1);
    tbs_Conversao->SetCaption(QStringLiteral("Conversão"));
    CriaConversao(tbs_Conversao);
    tabTitulosAdiantamento = new ui::TabSheet(this, QStringLiteral("tabTitulosAdiantamento"), PageControl1);
    tabTitulosAdiantamento->SetCaption(QStringLiteral("Títulos de Adiantamento"));
    CriaTitulosAdiantamento(tabTitulosAdiantamento);
    TabSheet7 = new ui::TabSheet(this, QStringLiteral("TabSheet7"), PageControl1);
    TabSheet7->SetCaption(QStringLiteral("Histórico Cancelamento PagFor"));
    tbHistoricoCancelamentoBaixa = new ui::TabSheet(this, QStringLiteral("tbHistoricoCancelamentoBaixa"), PageControl1);
    tbHistoricoCancelamentoBaixa->SetCaption(QStringLiteral("Hist. Cancelamento Baixa"));
    CriaHistoricosCancelamento(TabSheet7, tbHistoricoCancelamentoBaixa);
    ui::Control* d = tsDocumento;
    lblEmissao = rotulo(d, "Label7", "Emissão", 8, 4);
    DBDateEdit1 = data(d, "DBDateEdit1", "DATA_EMISSAO", 8, 20);
    rotulo(d, "Label8", "Vencimento Original", 116, 4, 112);
    DBDateEdit2 = data(d, "DBDateEdit2", "DATA_VENCIMENTO_ORIGINAL", 116, 20);
    rotulo(d, "Label3", "Vencimento", 232, 4);
    DBDateEdit3 = data(d, "DBDateEdit3", "DATA_VENCIMENTO", 232, 20);
    rotulo(d, "Label9", "Moeda", 340, 4, 60);
    DBEdit4 = campo(d, "DBEdit4", "CODIGO_INDICE", 340, 20, 40);
    b_indice = botao(d, "b_indice", 382, 20);
    DBT_Indice = texto(d, "DBT_Indice", "DESCRICAO_INDICE", 408, 23, 112);
    rotulo(d, "Label4", "Valor", 528, 4, 60);
    DBEdit7 = campo(d, "DBEdit7", "VALOR", 528, 20, 100);
    b_parcela = new ui::SpeedButton(this, QStringLiteral("b_parcela"), d);
    b_parcela->SetCaption(QStringLiteral("G&erar Parcelas"));
    b_parcela->SetBounds(636, 20, 110, 21);

    rotulo(d, "Label10", "Multa %", 8, 48, 50);
    dbMultaPerc = campo(d, "dbMultaPerc", "JUROS_MULTA", 8, 64, 50);
    rotulo(d, "Label11", "Multa", 66, 48, 80);
    DBEdit8 = campo(d, "DBEdit8", "MULTA", 66, 64, 80);
    rotulo(d, "Label12", "Mora %", 154, 48, 50);
    dbMoraPerc = campo(d, "dbMoraPerc", "JUROS_MORA", 154, 64, 50);
    rotulo(d, "Label13", "Mora Diária", 212, 48, 80);
    DBEdit9 = campo(d, "DBEdit9", "MORA_DIARIA", 212, 64, 80);
    rotulo(d, "Label14", "Valor Juros", 300, 48, 80);
    DBEdit12 = campo(d, "DBEdit12", "VALOR_JUROS", 300, 64, 80);
    rotulo(d, "Label15", "Taxa de Boleto", 388, 48, 84);
    dbEdtTaxaBoleto = campo(d, "dbEdtTaxaBoleto", "TAXA_BOLETO", 388, 64, 80);
    rotulo(d, "Label16", "Despesas", 476, 48, 80);
    DBEdit14 = campo(d, "DBEdit14", "DESPESAS", 476, 64, 80);
    rotulo(d, "Label18", "Abatimento", 564, 48, 80);
    DBText26 = texto(d, "DBText26", "ABATIMENTO", 564, 67, 90);

    rotulo(d, "Label19", "Desconto", 8, 92, 80);
    DBE_Desconto = campo(d, "DBE_Desconto", "DESCONTO", 8, 108, 80);
    DBComboBox1 = new ui::DBComboBox(this, QStringLiteral("DBComboBox1"), d);
    DBComboBox1->SetBounds(96, 108, 45, 21);
    DBComboBox1->SetItems({QStringLiteral("%"), QStringLiteral("$")});
    DBComboBox1->Bind(titulos, QStringLiteral("DESC_TIPO_DESCONTO"));
    rotulo(d, "Label20", "Até", 149, 92, 40);
    DBDateEdit4 = data(d, "DBDateEdit4", "DATA_DESCONTO", 149, 108);
    rotulo(d, "Label21", "Desconto Diário", 257, 92, 88);
    DBEdit16 = campo(d, "DBEdit16", "DESCONTO_DIARIO", 257, 108, 80);
    rotulo(d, "Label22", "Banco Portador", 351, 92, 90);
    DBEdit10 = campo(d, "DBEdit10", "CODIGO_BANCO", 351, 108, 40);
    b_Banco = botao(d, "b_Banco", 393, 108);
    DBT_Banco = texto(d, "DBT_Banco", "NOME_BANCO", 419, 111, 116);
    rotulo(d, "Label23", "Nº Título Banco", 541, 92, 100);
    DBEdit11 = campo(d, "DBEdit11", "NUMERO_TITULO_BANCO", 541, 108, 100);

    rotulo(d, "Label24", "Valor Atualizado", 8, 136, 100);
    DBText7 = texto(d, "DBText7", "VALOR_ATUALIZADO", 8, 155, 100);
    rotulo(d, "Label25", "Valor Líquido", 116, 136, 100);
    DBText27 = texto(d, "DBText27", "VALOR_LIQUIDO", 116, 155, 100);
    lblCotacaoDia = rotulo(d, "lblCotacaoDia", "Cotação Dia", 224, 136, 80);
    DBText28 = texto(d, "DBText28", "COTACAO_DIA", 224, 155, 168);
    // Shown only for a title whose currency is not the national one; AjustaPainelFechamentoCambio
    // decides that and empties both fields when it hides the panel.
    pnlFechamentoCambio = new ui::Panel(this, QStringLiteral("pnlFechamentoCambio"), d);
    pnlFechamentoCambio->SetCaption(QString());
    pnlFechamentoCambio->SetBounds(400, 132, 346, 46);
    rotulo(pnlFechamentoCambio, "Label26", "Fechamento Câmbio", 4, 2, 120);
    cxDBDateEdit1 = data(pnlFechamentoCambio, "cxDBDateEdit1", "DATA_FECHAMENTO_CAMBIO", 4, 20);
    DBEdit3 = campo(pnlFechamentoCambio, "DBEdit3", "VALOR_FECHAMENTO_CAMBIO", 112, 20, 80);

    pcObservacao = new ui::PageControl(this, QStringLiteral("pcObservacao"), d);
    pcObservacao->SetBounds(8, 184, 540, 150);
    tsObservacao = new ui::TabSheet(this, QStringLiteral("tsObservacao"), pcObservacao);
    tsObservacao->SetCaption(QStringLiteral("Observação"));
    tsObservacaoPagEletronico = new ui::TabSheet(this, QStringLiteral("tsObservacaoPagEletronico"), pcObservacao);
    tsObservacaoPagEletronico->SetCaption(QStringLiteral("Observação Pagamento Eletrônico"));
    edmObservacao = new ui::DBMemo(this, QStringLiteral("edmObservacao"), tsObservacao);
    edmObservacao->SetBounds(0, 0, 530, 110);
    edmObservacao->Bind(titulos, QStringLiteral("OBSERVACAO"));
    edmObservacaoPagEletronico = new ui::DBMemo(this, QStringLiteral("edmObservacaoPagEletronico"),
                                                tsObservacaoPagEletronico);
    edmObservacaoPagEletronico->SetBounds(0, 0, 530, 110);
    edmObservacaoPagEletronico->Bind(titulos, QStringLiteral("OBSERVACAO_PAGFOR"));

    pnlOrdemVenda = new ui::Panel(this, QStringLiteral("pnlOrdemVenda"), d);
    pnlOrdemVenda->SetCaption(QString());
    pnlOrdemVenda->SetBounds(556, 184, 190, 80);
    rotulo(pnlOrdemVenda, "Label27", "Ordem de Venda", 4, 2, 120);
    edtOrdemExp = campo(pnlOrdemVenda, "edtOrdemExp", "ID_ORDEM_VENDA", 4, 20, 80);
    btnOrdemVenda = botao(pnlOrdemVenda, "btnOrdemVenda", 86, 20);
    // Not bound to a column: edtOrdemExpExit looks the description up and puts it here as a
    // caption, so it costs no change to the title.
    lblOrdemVenda = new ui::Label(this, QStringLiteral("lblOrdemVenda"), pnlOrdemVenda);
    lblOrdemVenda->SetCaption(QString());
    lblOrdemVenda->SetBounds(4, 50, 180, 15);

    ui::Control* f = tsFavorecido;
    rotulo(f, "Label28", "Favorecido", 8, 4, 80);
    edtFavorecido = campo(f, "edtFavorecido", "CODIGO_FAVORECIDO", 8, 20, 80);
    btnFavorecido = botao(f, "btnFavorecido", 90, 20);
    txtFavorecido = texto(f, "txtFavorecido", "RAZAO_FAVORECIDO", 120, 23, 400);
    lblCNPJ = rotulo(f, "lblCNPJ", "CNPJ", 8, 50, 60);
    txtCNPJ = texto(f, "txtCNPJ", "CGC_FAVORECIDO", 8, 66, 160);
    rotulo(f, "Label29", "Banco", 180, 50, 60);
    txtBanco = texto(f, "txtBanco", "BANCO_FAV", 180, 66, 200);
    rotulo(f, "Label30", "Agência", 390, 50, 60);
    txtAgencia = texto(f, "txtAgencia", "CODIGO_AGENCIA_FAV", 390, 66, 100);
    rotulo(f, "Label31", "Conta", 500, 50, 60);
    txtConta = texto(f, "txtConta", "CONTA_CORRENTE_FAV", 500, 66, 140);

    // These names point at controls created above, not at new ones, so enabling or colouring one
    // through either name has the same effect.
    DBE_Numero_Titulo = DBEdit1;
    DBE_Fornecedor = DBEdit2;
    DBE_Data_Vencimento = DBDateEdit3;
    DBE_Valor = DBEdit7;
    FirstTabField = DBEdit1;

    // ---- Rules ----
    RG_Origem->OnEnter = [this](ui::Component&) { oldOrigem = RG_Origem->ItemIndex(); };
    RG_Origem->OnClick = [this](ui::Component&) { RG_OrigemClick(); };
    RG_Origem->OnChange = [this](ui::Component&) { RG_OrigemChange(); };
    // Leaving the group with origin T leads straight to the contract number, unless the title
    // carries an exchange contract, for which RG_OrigemChange hides that field. CanFocus covers a
    // field that is closed or hidden.
    RG_Origem->OnExit = [this](ui::Component&) {
        if (MainTable && RG_Origem->Value() == QLatin1String("T") &&
            Campo(*MainTable, "CONTRATO_CAMBIO")->AsInteger() == 0 && DBEdit18->CanFocus())
            DBEdit18->SetFocus();
    };
    // One handler serves the company and the collection place. It tells them apart by the control
    // passed in, and the second argument names the column that receives the company name.
    DBEdit20->OnExit = [this](ui::Component&) { DBEdit20Exit(DBEdit20, "RAZAO_SOCIAL_EMPRESA"); };
    DBEdit13->OnExit = [this](ui::Component&) { DBEdit20Exit(DBEdit13, "RAZAO_SOCIAL_LOCAL"); };
    DBEdit15->OnExit = [this](ui::Component&) { DBEdit15Exit(); };
    DBEdit1->OnExit = [this](ui::Component&) { DBEdit1Exit(); };
    DBEdit2->OnExit = [this](ui::Component&) { DBEdit2Exit(); };
    DBEdit18->OnExit = [this](ui::Component&) { DBEdit18Exit(); };
    edtFavorecido->OnExit = [this](ui::Component&) { edtFavorecidoExit(); };
    DBEdit4->OnExit = [this](ui::Component&) { DBEdit4Exit(); };
    DBEdit10->OnExit = [this](ui::Component&) { DBEdit10Exit(); };
    edtOrdemExp->OnExit = [this](ui::Component&) { edtOrdemExpExit(); };
    DBDateEdit2->OnExit = [this](ui::Component&) { DBDateEdit2Exit(); };
    DBDateEdit3->OnExit = [this](ui::Component&) { DBDateEdit3Exit(); };
    // The date rule runs first because it may clear the discount date, and the net value grants a
    // dated discount only when that date is present. In the reverse order the amount would still
    // include a discount just withdrawn.
    DBDateEdit4->OnExit = [this](ui::Component&) {
        RegraDataDesconto();
        Calcula_Valor_Liquido();
    };
    // Copies the handler as it stands now, so this line has to follow the assignment to
    // DBDateEdit4. Setting another handler there later would not change this one.
    DBEdit8->OnExit = DBDateEdit4->OnExit;
    // The percentage is first turned into an amount in MULTA, since the net value reads the amount
    // and knows nothing of the percentage.
    dbMultaPerc->OnExit = [this](ui::Component&) {
        RegraMultaPerc();
        Calcula_Valor_Liquido();
    };
    dbMoraPerc->OnExit = [this](ui::Component&) {
        RegraMoraPerc();
        Calcula_Valor_Liquido();
    };
    DBEdit9->OnExit = [this](ui::Component&) { Calcula_Valor_Liquido(); };
    // Fixed interest and daily interest exclude each other, and the one typed last stays. The
    // percentage is zeroed with the daily amount because RegraMoraPerc would otherwise bring the
    // amount back when the value is next left. That rule does the reverse when a daily amount is
    // entered.
    DBEdit12->OnExit = [this](ui::Component&) {
        if (!Editando()) return;
        data::Query& t = *MainTable;
        if (Campo(t, "VALOR_JUROS")->AsFloat() != 0 && Campo(t, "MORA_DIARIA")->AsFloat() != 0) {
            Campo(t, "MORA_DIARIA")->SetAsFloat(0);
            Campo(t, "JUROS_MORA")->SetAsFloat(0);
        }
        Calcula_Valor_Liquido();
    };
    dbEdtTaxaBoleto->OnExit = [this](ui::Component&) {
        if (Editando() && Campo(*MainTable, "TAXA_BOLETO")->AsFloat() != 0) Calcula_Valor_Liquido();
    };
    // A daily discount replaces the dated one: when both are above zero the dated amount and its
    // limit date are cleared. Entering a dated discount later zeroes the daily one in turn.
    DBEdit16->OnExit = [this](ui::Component&) {
        if (!Editando()) return;
        data::Query& t = *MainTable;
        if (Campo(t, "DESCONTO_DIARIO")->AsFloat() > 0 && Campo(t, "DESCONTO")->AsFloat() > 0) {
            Campo(t, "DESCONTO")->SetAsFloat(0);
            Campo(t, "DATA_DESCONTO")->Clear();
        }
        Calcula_Valor_Liquido();
    };
    // Shared by the discount amount (doCampo true) and its type box (false). A discount other than
    // zero opens the limit date, moves on to the next field and drops the daily discount. A zero
    // discount clears and closes the date and sends the focus to the daily discount instead. The
    // type box opens and closes only from the amount, as it must not shut itself while being left.
    auto desconto = [this](bool doCampo) {
        if (!Editando()) return;
        data::Query& t = *MainTable;
        if (Campo(t, "DESCONTO")->AsFloat() != 0) {
            DBDateEdit4->SetEnabled(true);
            Pinta(DBDateEdit4);
            if (doCampo) {
                DBComboBox1->SetEnabled(true);
                DBComboBox1->SetColor(ui::clWindow);
            }
            // The cast gives both branches of the conditional one common type, since the combo box
            // and the date edit are different classes. The target was enabled just above, so that
            // the focus can go there.
            ui::Control* proximo = doCampo ? static_cast<ui::Control*>(DBComboBox1) : DBDateEdit4;
            if (proximo->CanFocus()) proximo->SetFocus();
            if (Campo(t, "DESCONTO_DIARIO")->AsFloat() != 0) Campo(t, "DESCONTO_DIARIO")->SetAsFloat(0);
        } else {
            Campo(t, "DATA_DESCONTO")->Clear();
            DBDateEdit4->SetEnabled(false);
            Pinta(DBDateEdit4);
            if (doCampo) {
                DBComboBox1->SetEnabled(false);
                DBComboBox1->SetColor(ui::clMenu);
            }
            if (DBEdit16->CanFocus()) DBEdit16->SetFocus();
        }
        Calcula_Valor_Liquido();
    };
    // The lambda is copied into each handler, because the local variable ends with the constructor
    // while the handlers live on in the controls.
    DBE_Desconto->OnExit = [desconto](ui::Component&) { desconto(true); };
    DBComboBox1->OnExit = [desconto](ui::Component&) { desconto(false); };
    DBEdit7->OnExit = [this](ui::Component&) { DBEdit7Exit(); };
    // Leaving the exchange closing value runs the same steps as leaving the title's value,
    // including the distribution and the two percentage rules.
    DBEdit3->OnExit = DBEdit7->OnExit;
    // Instalments need a value, so an empty one is refused before anything is written. The title
    // is then saved first, but only while it is open for changes, not settled and in edit or
    // insert state. In the other cases the save is skipped and MostraParcelas still runs.
    b_parcela->OnClick = [this](ui::Component&) {
        if (!MainTable || Vazio(Campo(*MainTable, "VALOR"))) Recusa(QStringLiteral("Valor deve ser digitado !"), ui::mtError);
        GeraCustoTituloPagar();
        if (AtivaOuDesativa && Vazio(Campo(*MainTable, "DATA_BAIXA")) && Editando()) {
            if (F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1)
                Gravar(*MainTable);
            else
                Grava();
        }
        MostraParcelas();
    };
    LigaPesquisas();
}

void TF_Titulo_Pagar_Detalhe::DBEdit10Exit() {
    if (!Editando()) return;
    Campo(*MainTable, "NOME_BANCO")
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.BANCO"), QStringLiteral("NOME"),
                                   QStringLiteral("CODIGO_BANCO"), Campo(*MainTable, "CODIGO_BANCO")->Value()));
}

// Needs no edit state, unlike its neighbours, because it sets a caption and not a field: merely
// passing through leaves the title unchanged.
void TF_Titulo_Pagar_Detalhe::edtOrdemExpExit() {
    if (!MainTable) return;
    lblOrdemVenda->SetCaption(BuscaValorCampo(QStringLiteral("velda_ven.ordem_venda"), QStringLiteral("DESCRICAO"),
                                              QStringLiteral("id_ordem_Venda"),
                                              Campo(*MainTable, "ID_ORDEM_VENDA")->Value())
                                  .toString());
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() {
    if (F_Titulo_Pagar_Detalhe == this) F_Titulo_Pagar_Detalhe = nullptr;
}

// Guards the writes to fields in most exit rules, so that leaving a control of a title only being
// looked at does not alter it. It is false when there is no table.
bool TF_Titulo_Pagar_Detalhe::Editando() const {
    return MainTable && (MainTable->State() == data::dsEdit || MainTable->State() == data::dsInsert);
}

// True only when the hook is set and answers true; the data it fills in are dropped here. The hook
// runs again on each call, so it has to give the same answer when asked repeatedly while the
// dialog is open.
bool TF_Titulo_Pagar_Detalhe::DoIncoming() const {
    DetalheNotaEntrada d;
    return LeDetalheNotaEntrada() && LeDetalheNotaEntrada()(d);
}

// Gives -1 when the value is not among the items, which is how "C" answers when the academic item
// was not added.
int TF_Titulo_Pagar_Detalhe::PosicaoOrigem(const QString& origem) const {
    return int(RG_Origem->Values().indexOf(origem));
}

// Changes one item and leaves the group alone. In Qt a button inside a disabled group cannot be
// used even when enabled here, so opening an origin also needs the group itself to be enabled.
void TF_Titulo_Pagar_Detalhe::HabilitaOrigem(int opcao, bool habilitada) {
    if (QAbstractButton* b = RG_Origem->ItemButton(opcao)) b->setEnabled(habilitada);
}

// The item's own state, whatever the group's.
bool TF_Titulo_Pagar_Detalhe::OrigemHabilitada(int opcao) const {
    // isEnabled() would answer false for every item as soon as the group is closed. Asking
    // relative to the parent leaves the group's state out. A position without a button counts as
    // closed.
    const QAbstractButton* b = RG_Origem->ItemButton(opcao);
    return b && b->isEnabledTo(b->parentWidget());
}

// The company field follows the replication of data: replicated companies are not changed here.
void TF_Titulo_Pagar_Detalhe::ReplicacaoEmpresa() {
    // This opens the company as well as closing it, so a call undoes an earlier closing when data
    // are not replicated. Blocks that need the company closed must therefore come after it.
    const bool replicado = LeConfiguracao(QStringLiteral("utiliza_replicacao_dados")).toInt() == 1;
    DBEdit20->SetEnabled(!replicado);
    DBEdit20->SetReadOnly(replicado);
    b_Empresa->SetEnabled(!replicado);
}

// Decides from the ORIGEM field of the row, whereas RG_OrigemChange goes by the item chosen in the
// group. Without a table the origin is empty and the notes tab and its label are hidden.
void TF_Titulo_Pagar_Detalhe::MostraOrigemNota() {
    const QString o = MainTable ? Campo(*MainTable, "ORIGEM")->AsString() : QString();
    const bool nota = o == QLatin1String("M") || o == QLatin1String("T") || o == QLatin1String("A");
    TabSheet6->SetTabVisible(nota);
    Label32->SetVisible(nota);
}

// Works in layers. The base class shows the form, the dependent queries are opened for the title,
// the first set of controls is opened by state and approval, AtivaDesativaControle overlays the
// general right to change, and the special cases follow. A later layer overrules an earlier one,
// so moving a block changes which controls end up open.
void TF_Titulo_Pagar_Detalhe::FormShow(ui::Component& sender) {
    // Until a save succeeds the caller is told that nothing was saved.
    nao_gravou = true;
    const bool metodoC = LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_C");
    const bool incoming = DoIncoming();
    TF_Titulo_Pagar* lista = F_Titulo_Pagar;
    pcObservacao->SetActivePage(tsObservacao);
    TabSheet6->SetCaption(MainTable && Campo(*MainTable, "ORIGEM")->AsString() == QLatin1String("A")
                              ? QStringLiteral("Compensação")
                              : QStringLiteral("Nota Entrada"));
    if (metodoC) lblEmissao->SetCaption(QStringLiteral("Movimento"));
    // Picks the first control open at this moment, in screen order, and does it before the base
    // FormShow runs. The kind of title is the fallback when origin, place and company are all
    // closed.
    if (RG_Origem->Enabled())
        FirstTabField = RG_Origem;
    else if (DBEdit13->Enabled())
        FirstTabField = DBEdit13;
    else if (DBEdit20->Enabled())
        FirstTabField = DBEdit20;
    else
        FirstTabField = DBEdit15;
    TF_DetailGrid2::FormShow(sender);
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    if (lista) MainTable = &lista->Q_TituloPagar;
    // Without an open table nothing below can be read, so the dialog keeps the state the base
    // class left and no dependent query is opened.
    if (!MainTable || !MainTable->Active()) return;
    data::Query& t = *MainTable;
    PageControl1->SetActivePage(tsDocumento);
    // The other amounts take the display format of VALOR so that they show alike. FindField is
    // used because some of these columns may be missing from the list's query.
    const QString formato = Campo(t, "VALOR")->DisplayFormat();
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESCONTO",
                          "DESCONTO_DIARIO"})
        if (data::Field* fc = t.FindField(QLatin1String(c))) fc->SetDisplayFormat(formato);
    const QVariant nacional = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    const QVariant estrangeira = LeConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1"));
    const data::Field* indice = Campo(t, "CODIGO_INDICE");
    // The day's quote is of interest only for a currency that is neither of the two configured
    // ones. If those were 1 and 2, a title in 3 would show it, while 1, 2 or an empty currency
    // would not. DBEdit4Exit applies the same test when the currency changes.
    const bool cotacao = !indice->IsNull() && indice->AsInteger() != nacional.toInt() &&
                         indice->AsInteger() != estrangeira.toInt();
    lblCotacaoDia->SetVisible(cotacao);
    DBText28->SetVisible(cotacao);
    // The notes of the title.
    Q_Notas.Close();
    // The key is bound while the query is closed, so the open that follows reads the notes of this
    // title. It also marks whose notes they are for RG_OrigemClick.
    Q_Notas.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->SetValue(Campo(t, "SEQUENCIAL_TITULO_PAGAR")->Value());
    Q_Notas.Open();
    AbreCustos();
    AbreAnexos();
    AbreOcorrencias();
    AbreNotasEntrada();
    AbreHistoricoPagamento();
    // The wallet is stored when its tab is opened: a title merely shown is not saved.
    AbreModalidades(false);
    AbreTotalModalidade();
    AbreHistoricoAprovacao();
    AbreConversao();
    AbreTitulosAdiantamento();
    AbreHistoricosCancelamento();
    pnlTabelaRateio->SetVisible(plano_contas_unificado == 1);
    // Column 2 is addressed by position, so the grid must have at least three columns before its
    // title is changed.
    if (DBGrid2->Columns.Count() > 2)
        DBGrid2->Columns[2]->Title.Caption =
            plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho");
    // An empty origin becomes M, but only in edit or insert state, as a title merely shown must
    // not be changed. It stands before the origin is read into a local below, so the later tests
    // see M.
    if (Editando() && Vazio(Campo(t, "ORIGEM"))) Campo(t, "ORIGEM")->SetAsString(QStringLiteral("M"));
    const QVariant chave = Campo(t, "SEQUENCIAL_TITULO_PAGAR")->Value();
    // Asked of the database rather than of the row, so a cheque request stored after the list was
    // read is reported too.
    if (BuscaValorCampo(QStringLiteral("VELDA_FIN.TITULO_PAGAR"), QStringLiteral("PEDIDO_CHEQUE"),
                        QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave)
            .toInt() == 1)
        Mensagem(QStringLiteral("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"), ui::mtInformation);
    const QString origem = Campo(t, "ORIGEM")->AsString();
    const bool contrato = lista && lista->v_CadastroContrato;
    const QList<ui::Control*> cabecalho{DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1,  DBDateEdit2,
                                        DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2, b_Fornecedor};
    // For a new title the header is opened in full and the approval rules are passed over. When
    // the dialog serves an entry note the origin group is left as it is, here and in the branches
    // below.
    if (t.State() == data::dsInsert) {
        if (!incoming) RG_Origem->SetEnabled(!(origem == QLatin1String("P") && contrato));
        for (ui::Control* c : cabecalho) c->SetEnabled(true);
        MostraOrigemNota();
    } else if (LeConfiguracao(QStringLiteral("APROVACAO_PAGAMENTO")).toInt() == 1) {
        // A and V both count as approved. A title not approved has its main fields opened. An
        // approved one is closed except for its number and the two memos, unless it is a forecast
        // (P), whose dates, value, kind and currency stay open. The later blocks can still narrow
        // or widen this.
        const QString situacao = Campo(t, "SITUACAO_APROVACAO")->AsString();
        const bool aprovado = situacao == QLatin1String("A") || situacao == QLatin1String("V");
        if (!aprovado) {
            if (!incoming) RG_Origem->SetEnabled(true);
            for (ui::Control* c : QList<ui::Control*>{DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4,
                                                      b_indice, DBEdit7, DBEdit2, b_Fornecedor, DBE_Desconto,
                                                      DBComboBox1, DBDateEdit4})
                c->SetEnabled(true);
            DBComboBox1->SetColor(ui::clWindow);
            MostraOrigemNota();
        } else if (origem != QLatin1String("P")) {
            for (ui::Control* c : QList<ui::Control*>{DBEdit13, B_Local, DBEdit15, B_Especie, DBDateEdit1, DBDateEdit2,
                                                      DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2, b_Fornecedor,
                                                      DBE_Desconto, DBComboBox1, DBDateEdit4})
                c->SetEnabled(false);
            if (!incoming) RG_Origem->SetEnabled(false);
            DBComboBox1->SetColor(ui::clBtnFace);
            DBEdit1->SetEnabled(true);
            MostraOrigemNota();
            edmObservacao->SetReadOnly(false);
            edmObservacaoPagEletronico->SetReadOnly(false);
        } else {
            if (!incoming) RG_Origem->SetEnabled(!contrato);
            for (ui::Control* c : QList<ui::Control*>{DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4,
                                                      b_indice, DBEdit7})
                c->SetEnabled(true);
            TabSheet6->SetTabVisible(false);
        }
        ReplicacaoEmpresa();
        if (aprovado) {
            // Asked only for an approved title, so for others altera_distribuicao keeps the value
            // it had. A user without a record, a NULL and a zero all mean that the distribution
            // may not be changed.
            const QVariant altera = BuscaValorCampo(QStringLiteral("VELDA_RH.FUNCIONARIO"),
                                                    QStringLiteral("ALTERAR_DISTRIBUICAO"), QStringLiteral("USERNAME"),
                                                    UsuarioAtual());
            altera_distribuicao = altera.isValid() && !altera.isNull() && altera.toInt() != 0;
        }
    }
    // What the stored title keeps of the legacy system (the list does not read it).
    QVariant integracao = Opcional(t, "DATA_INTEGRACAO"), recno = Opcional(t, "NUMERO_RECNO_DATAFLEX");
    // A title being inserted has no stored row to read. When the query finds nothing, the values
    // taken from the list's row, if it has these columns, remain in force.
    if (!chave.isNull() && t.State() != data::dsInsert) {
        data::Query q(&Data_Base(), "Q_Legado");
        q.SQL().SetText(QStringLiteral("SELECT DATA_INTEGRACAO, NUMERO_RECNO_DATAFLEX FROM VELDA_FIN.TITULO_PAGAR\n"
                                       " WHERE SEQUENCIAL_TITULO_PAGAR = :V"));
        q.ParamByName(QStringLiteral("V"))->SetValue(chave);
        q.Open();
        if (!q.IsEmpty()) {
            integracao = q.Fields(0)->Value();
            recno = q.Fields(1)->Value();
        }
    }
    // Zero counts as no record number, like NULL. This alone makes the title a legacy one for the
    // rules of method C below, while reopening the origin also needs an integration date.
    const bool legado = recno.isValid() && !recno.isNull() && recno.toDouble() != 0;
    if (integracao.isValid() && !integracao.isNull() && legado && !incoming) RG_Origem->SetEnabled(true);
    gerou_parcela = false;
    DetalheNotaEntrada detalhe;
    // The hook is asked again, this time to keep its data. For a title being added without a due
    // date supplied, both due dates are emptied so that they have to be typed rather than taken
    // from a default.
    if (incoming && LeDetalheNotaEntrada()(detalhe)) {
        const QString flag = detalhe.flag;
        if (flag == QLatin1String("Adiciona") && detalhe.InsereDataVencimentoTitulo.isEmpty() &&
            Editando()) {
            Campo(t, "DATA_VENCIMENTO_ORIGINAL")->Clear();
            Campo(t, "DATA_VENCIMENTO")->Clear();
        }
        if (flag == QLatin1String("Adiciona") || flag == QLatin1String("AdicionaImpostoRetido")) {
            // Called directly because values set by the program leave no field and so trigger no
            // exit. Both calls check that the company is permitted and fill in its name, and both
            // can throw for one that is not.
            DBEdit20Exit(DBEdit13, "RAZAO_SOCIAL_LOCAL");
            DBEdit20Exit(DBEdit20, "RAZAO_SOCIAL_EMPRESA");
            if (DBDateEdit2->CanFocus()) DBDateEdit2->SetFocus();
        }
    }
    // Sets many of the controls again from AtivaOuDesativa, so the exceptions that follow have to
    // stay below this call or they would be lost.
    AtivaDesativaControle();
    if (metodoC && legado) {
        // A legacy title keeps its collection place and supplier open under method C even when
        // AtivaDesativaControle has just closed them.
        for (ui::Control* c : QList<ui::Control*>{DBEdit13, B_Local, DBEdit2, b_Fornecedor}) c->SetEnabled(true);
        DBEdit2->SetColor(ui::clWindow);
    }
    // Under method C the collection place of a title may change while it is still more than a day from
    // falling due, when it came from the register or is still pending, and always for a legacy title.
    if (metodoC && Editando()) {
        data::Query q(&Data_Base(), "Q_LocalMetodoC");
        q.SQL().SetText(QStringLiteral(
            "SELECT TRUNC(:VENCIMENTO) - TRUNC(SYSDATE) DIAS,\n"
            "       (SELECT T.SITUACAO_APROVACAO FROM VELDA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE) "
            "SITUACAO_APROVACAO\n"
            "  FROM DUAL"));
        // The type is set explicitly because an empty due date carries none of its own, and TRUNC
        // in the statement needs a date.
        q.ParamByName(QStringLiteral("VENCIMENTO"))->SetDataType(data::ftDateTime);
        q.ParamByName(QStringLiteral("VENCIMENTO"))->SetValue(Campo(t, "DATA_VENCIMENTO_ORIGINAL")->Value());
        q.ParamByName(QStringLiteral("CHAVE"))->SetValue(chave);
        q.Open();
        bool local = DBEdit13->Enabled();
        if (legado) {
            local = true;
        } else if (t.State() == data::dsEdit) {
            // More than one whole day must remain. A title due tomorrow gives DIAS 1 and keeps the
            // place closed, while one due the day after gives 2 and opens it. The days are counted
            // from the database's date.
            local = q.FieldByName(QStringLiteral("DIAS"))->AsFloat() > 1;
        }
        if (t.State() == data::dsEdit &&
            ((lista && lista->titulo) || q.FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->AsString() == QLatin1String("N")))
            local = true;
        DBEdit13->SetEnabled(local);
        B_Local->SetEnabled(local);
    }
    // A return arrives with company, supplier and value already set by the list's v_ fields, and
    // these overwrite what the row held. The number is not supplied, so the focus goes there:
    // B_GravaClick refuses a title without one.
    if (lista && lista->utiliza_devolucao == 1 && Editando()) {
        Campo(t, "CODIGO_EMPRESA")->SetAsFloat(lista->v_EmpresaDevolucao);
        Campo(t, "CODIGO_FORNECEDOR")->SetAsFloat(lista->v_ClienteDevolucao);
        Campo(t, "RAZAO_SOCIAL_FORNECEDOR")
            ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                                       QStringLiteral("CODIGO_FORNECEDOR"), lista->v_ClienteDevolucao));
        Campo(t, "VALOR")->SetAsFloat(lista->v_ValorDevolucao);
        Campo(t, "DATA_EMISSAO")->SetAsDateTime(DataHoraServidor());
        B_Novo->SetEnabled(false);
        Novo1->SetEnabled(false);
        // A return is paid by one title.
        b_parcela->SetEnabled(false);
        if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    }
    // Looks at the currency only while it is still open, so this block can close it but never
    // reopen what an earlier rule closed. One stored payment is enough to close it. The search
    // button follows the field.
    if (DBEdit4->Enabled()) {
        const bool pago = false;
        const bool pagamentos =
            !chave.isNull() && Valor1(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.PAGAMENTO_TITULO "
                                                     "WHERE SEQUENCIAL_TITULO_PAGAR = :V"),
                                      chave)
                                   .toInt() > 0;
        DBEdit4->SetEnabled(!pago && !pagamentos);
        b_indice->SetEnabled(DBEdit4->Enabled());
        Pinta(DBEdit4);
    }
    // A new title must be able to receive its company even where data are replicated, so this
    // undoes what ReplicacaoEmpresa set earlier. A title of origin M closes the company again
    // further down.
    if (t.State() == data::dsInsert) {
        DBEdit20->SetEnabled(true);
        DBEdit20->SetReadOnly(false);
        b_Empresa->SetEnabled(true);
    }
    AplicaLocalCobrancaUsuario();
    // Origin items.
    const int conversao = PosicaoOrigem(QStringLiteral("O"));
    // Conversão cannot be chosen by hand: the item is closed for the other origins, and a title
    // that already has it gets the whole group locked so that it cannot leave it.
    if (origem != QLatin1String("O"))
        HabilitaOrigem(conversao, false);
    else
        RG_Origem->SetEnabled(false);
    if (Editando()) HabilitaOrigem(PosicaoOrigem(QStringLiteral("L")), false);
    // A payroll title is shown with its fields closed, apart from the observation for electronic
    // payment, which is enabled and made writable because either state alone would keep it from
    // being edited.
    if (origem == QLatin1String("L")) {
        for (ui::Control* c : QList<ui::Control*>{
                 DBEdit1, DBEdit2, DBEdit13, DBEdit15, DBEdit18, DBEdit20, DBEdit4, DBEdit7, dbMultaPerc, dbMoraPerc,
                 DBEdit12, DBEdit8, DBEdit9, DBEdit14, DBEdit11, DBEdit16, DBEdit10, dbEdtTaxaBoleto, dbdtDocumento,
                 B_Local, b_Empresa, B_Especie, b_Fornecedor, B_Contrato, b_Matricula, b_indice, b_Banco,
                 btnFavorecido, btnOrdemVenda, DBDateEdit1, DBDateEdit2, DBDateEdit3, DBDateEdit4, edmObservacao,
                 DBComboBox1, DBE_Desconto, RG_Origem})
            c->SetEnabled(false);
        edmObservacaoPagEletronico->SetEnabled(true);
        edmObservacaoPagEletronico->SetReadOnly(false);
    }
    AjustaPainelFechamentoCambio();
    HabilitaOrigem(PosicaoOrigem(QStringLiteral("A")), AdiantamentoFornecedorDetalhe);
    // An advance keeps its origin and supplier and is not split into instalments. This follows
    // AtivaDesativaControle because that method enables the instalment button in both of its
    // modes.
    if (origem == QLatin1String("A")) {
        RG_Origem->SetEnabled(false);
        DBEdit2->SetEnabled(false);
        b_Fornecedor->SetEnabled(false);
        b_parcela->SetEnabled(false);
    }
    // Comes after the advance item was set just above, so for a D or P title opened from the list
    // the closing of item 2 done inside has the last word.
    desabilita_origem_avulso();
    // Editing from the visible list closes the identifying fields, the dates and the value once
    // more. habilita_origem_previsao, called further down, reopens part of them for forecasts and
    // must therefore stay after this block.
    if (t.State() == data::dsEdit && lista && lista->Showing()) {
        for (ui::Control* c : QList<ui::Control*>{DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBEdit2,
                                                  b_Fornecedor, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7,
                                                  DBEdit11, RG_Origem, DBE_Desconto, DBDateEdit4})
            c->SetEnabled(false);
    }
    // Closing the header and the two sheets as containers shuts the controls inside them whatever
    // their own state. This covers a closed entry note and a title that carries a
    // SEQUENCIAL_TRIBUTACAO_ENTRADA.
    if (v_nota_entrada_fechado || !Vazio(Campo(t, "SEQUENCIAL_TRIBUTACAO_ENTRADA"))) {
        for (ui::Control* c : QList<ui::Control*>{pnlCabecalho, tsDocumento, tsFavorecido}) c->SetEnabled(false);
        b_parcela->SetEnabled(false);
        SpeedButton2->SetEnabled(true);
        SpeedButton3->SetEnabled(false);
        // When only the tax link applies, the document sheet is opened again and its fields are
        // closed one by one. What is not in the list, such as the memos, thus keeps the state it
        // had.
        if (!v_nota_entrada_fechado) {
            SpeedButton3->SetEnabled(true);
            tsDocumento->SetEnabled(true);
            for (ui::Control* c : QList<ui::Control*>{DBEdit1, DBEdit2, DBEdit13, DBEdit15, DBEdit18, DBEdit20, DBEdit4,
                                                      DBEdit7, dbMultaPerc, dbMoraPerc, DBEdit12, DBEdit8, DBEdit9,
                                                      DBEdit14, DBEdit11, DBEdit16, DBEdit10, dbEdtTaxaBoleto,
                                                      DBDateEdit1, DBDateEdit2, DBDateEdit3, DBDateEdit4, DBComboBox1,
                                                      DBE_Desconto, b_parcela, b_indice, b_Banco})
                c->SetEnabled(false);
        } else {
            DBE_Desconto->SetEnabled(false);
            DBComboBox1->SetEnabled(false);
        }
    }
    habilita_origem_previsao();
    // For these titles no further one can be started from here. AtivaDesativaControle may have
    // shown the button earlier, so it is both hidden and disabled at this later point.
    if (origem == QLatin1String("T") || (origem == QLatin1String("P") && contrato)) {
        B_Novo->SetVisible(false);
        B_Novo->SetEnabled(false);
        Novo1->SetVisible(false);
        Novo1->SetEnabled(false);
    }
    // Runs after the block for new titles, so with origin M the company and the supplier are
    // closed on an insert as well.
    if (origem == QLatin1String("M")) {
        for (ui::Control* c : QList<ui::Control*>{DBEdit20, b_Empresa, DBEdit2, b_Fornecedor}) c->SetEnabled(false);
    }
    for (ui::Control* c : QList<ui::Control*>{DBEdit20, DBEdit15, DBEdit1, DBDateEdit1, DBDateEdit2, DBDateEdit3,
                                              DBEdit7, DBEdit2, DBEdit4})
        Pinta(c);
    // The document sheet is closed with the header and opened again at once, since the due date
    // could not be reached inside a disabled sheet. Its other fields are then closed singly,
    // leaving DBDateEdit3 to be edited.
    if (lista && lista->vCapitalGiro) {
        for (ui::Control* c : QList<ui::Control*>{pnlCabecalho, tsDocumento}) c->SetEnabled(false);
        tsDocumento->SetEnabled(true);
        for (ui::Control* c : QList<ui::Control*>{DBEdit1, DBEdit2, DBEdit13, DBEdit15, DBEdit20, DBEdit4, DBEdit7,
                                                  dbMultaPerc, dbMoraPerc, DBEdit12, DBEdit8, DBEdit9, DBEdit14,
                                                  DBEdit11, DBEdit16, DBEdit10, dbEdtTaxaBoleto, DBDateEdit1,
                                                  DBDateEdit2, DBDateEdit4, DBComboBox1, DBE_Desconto, edmObservacao,
                                                  edmObservacaoPagEletronico, b_parcela})
            c->SetEnabled(false);
        DBDateEdit3->SetEnabled(true);
        // The other tabs are only looked at: only the due date moves the title into working capital.
        for (ui::TabSheet* aba : {TabSheet4, tsDistribuicao, tsOcorrencias}) HabilitaEdicaoControles(*aba, 0);
    }
    // Once the title is paid through modalities, the favoured party is theirs.
    if (!chave.isNull() &&
        Valor1(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = :V"),
               chave)
                .toInt() > 0) {
        edtFavorecido->SetEnabled(false);
        btnFavorecido->SetEnabled(false);
    }
    // Settles the issue date after all the earlier blocks, so the list's rule decides whether it
    // is open, whatever they set.
    HabilitaDataEmissao();
    MostraPainelOrdemVenda();
    // Called directly so that the contract and document fields match the origin on first display,
    // without waiting for a change in the group.
    RG_OrigemChange();
}

// Applies the general right to change the title. With AtivaOuDesativa true it opens the place, the
// charges, the number and the memos and leaves. Otherwise it closes the charges and the place, and
// lets the ALTERA_TITULO_PAGAR setting decide on supplier, dates, value and discount.
void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle() {
    const bool incoming = DoIncoming();
    const QList<ui::Control*> encargos{DBEdit4, dbMultaPerc, dbMoraPerc, DBEdit12, DBEdit8, DBEdit9,
                                       DBEdit16, DBEdit10, DBEdit11, DBEdit14, b_indice, b_Banco, dbEdtTaxaBoleto};
    if (AtivaOuDesativa) {
        ReplicacaoEmpresa();
        DBEdit13->SetEnabled(true);
        B_Local->SetEnabled(true);
        if (!incoming) {
            RG_Origem->SetReadOnly(false);
            B_Novo->SetVisible(true);
            Novo1->SetEnabled(true);
        }
        b_parcela->SetEnabled(true);
        for (ui::Control* c : encargos) c->SetEnabled(true);
        DBEdit1->SetEnabled(true);
        b_Matricula->SetEnabled(true);
        edmObservacao->SetReadOnly(false);
        edmObservacaoPagEletronico->SetReadOnly(false);
        return;
    }
    DBEdit13->SetEnabled(false);
    B_Local->SetEnabled(false);
    if (!incoming) RG_Origem->SetReadOnly(true);
    // Stays enabled although the title is closed, because the button also leads to the
    // instalments: its handler skips the save while AtivaOuDesativa is false.
    b_parcela->SetEnabled(true);
    Novo1->SetEnabled(false);
    B_Novo->SetEnabled(false);
    for (ui::Control* c : encargos) c->SetEnabled(false);
    TF_Titulo_Pagar* lista = F_Titulo_Pagar;
    bool altera = false;
    // A query that is closed or has no row leaves altera false, so the absence of the setting
    // means that nothing extra is opened.
    if (lista && lista->Q_BloqueiaAlteracaoTitulo.Active() && !lista->Q_BloqueiaAlteracaoTitulo.IsEmpty())
        altera = lista->Q_BloqueiaAlteracaoTitulo.FieldByName(QStringLiteral("ALTERA_TITULO_PAGAR"))->AsInteger() != 0;
    ReplicacaoEmpresa();
    for (ui::Control* c : QList<ui::Control*>{DBEdit15, B_Especie, DBEdit2, b_Fornecedor, DBDateEdit2, DBDateEdit3,
                                              DBEdit7, DBE_Desconto, DBComboBox1, DBDateEdit4, DBEdit1, b_Matricula})
        c->SetEnabled(altera);
    if (altera) {
        DBComboBox1->SetColor(ui::clWindow);
        edmObservacao->SetReadOnly(false);
        // With the permission the ordinary observation becomes writable, but the one for
        // electronic payment stays read-only in both cases of a closed title.
        edmObservacaoPagEletronico->SetReadOnly(true);
    } else {
        DBDateEdit1->SetEnabled(false);
        DBComboBox1->SetColor(ui::clBtnFace);
        edmObservacao->SetReadOnly(true);
        edmObservacaoPagEletronico->SetReadOnly(true);
    }
}

// Lets a D or P title opened from the visible list move to item 3, Outras Despesas, and closes
// items 0 to 2 and 4 to 6. It acts only while the list is showing. FormShow and each tab change
// call it, so it has to be harmless when repeated.
void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() {
    if (!F_Titulo_Pagar || !F_Titulo_Pagar->Showing() || !MainTable || !MainTable->Active()) return;
    const QString origem = MainTable->FieldByName(QStringLiteral("ORIGEM"))->AsString();
    if (origem != QLatin1String("D") && origem != QLatin1String("P")) return;
    // Fixed positions, whatever the academic item moved.
    for (int o : {0, 1, 2, 4, 5, 6}) HabilitaOrigem(o, false);
    HabilitaOrigem(3, true);
}

// Reopens what FormShow closed for a forecast that is still in situation N or V, so that it can be
// turned into a real expense. It does nothing outside the edit state, which leaves new titles to
// the rules for inserts.
void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao() {
    if (!MainTable || MainTable->State() != data::dsEdit) return;
    data::Query& t = *MainTable;
    const QString situacao = Campo(t, "SITUACAO_APROVACAO")->AsString();
    if (RG_Origem->Value() != QLatin1String("P") ||
        (situacao != QLatin1String("N") && situacao != QLatin1String("V")))
        return;
    for (ui::Control* c : QList<ui::Control*>{DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit1, DBEdit15, B_Especie}) {
        c->SetEnabled(true);
        Pinta(c);
    }
    edmObservacao->SetReadOnly(false);
    edmObservacaoPagEletronico->SetReadOnly(false);
    // The group has to be opened as well as the single items, since an item inside a disabled
    // group cannot be chosen. Items 0 to 6 are then closed and 3 is opened; notes and contracts (0
    // and 1) are added when the contract register is in use.
    RG_Origem->SetEnabled(true);
    RG_Origem->SetReadOnly(false);
    for (int o = 0; o <= 6; ++o) HabilitaOrigem(o, false);
    HabilitaOrigem(3, true);
    if (F_Titulo_Pagar && F_Titulo_Pagar->v_CadastroContrato) {
        HabilitaOrigem(0, true);
        HabilitaOrigem(1, true);
    }
}

void TF_Titulo_Pagar_Detalhe::HabilitaDataEmissao() {
    // The list owns this rule. Without a list or a table the issue date stays closed.
    const bool emissao = F_Titulo_Pagar && MainTable && F_Titulo_Pagar->habilitarDataEmissao(*MainTable);
    DBDateEdit1->SetEnabled(emissao);
    DBDateEdit1->SetColor(emissao ? ui::clWindow : ui::clBtnFace);
}

void TF_Titulo_Pagar_Detalhe::MostraPainelOrdemVenda() {
    if (!MainTable) return;
    const QVariant chave = Campo(*MainTable, "SEQUENCIAL_TITULO_PAGAR")->Value();
    // A title not yet stored has a null key and so no settlements, and the query is spared.
    // Otherwise the panel appears as soon as one settlement of type 'CD' linked to an invoice
    // receipt is found.
    const int compensacoes =
        chave.isNull()
            ? 0
            : Valor1(
                      QStringLiteral(
                          "SELECT COUNT(*)\n"
                          "  FROM VELDA_FIN.TRANSACAO_TITULO_PAGAR TP\n"
                          "  JOIN VELDA_FIN.TRANSACAO_RECEBER_PAGAR RP ON RP.ID_TRANSACAO_TITULO_PAGAR = "
                          "TP.ID_TRANSACAO_TITULO_PAGAR\n"
                          "  JOIN VELDA_FIN.RECEBIMENTO_FATURA RF ON RF.SEQUENCIAL_RECEBIMENTO_FATURA = "
                          "RP.SEQUENCIAL_RECEBIMENTO_FATURA\n"
                          "  JOIN VELDA_FIN.TRANSACAO_TIPO_BAIXA TB ON TB.ID_TRANSACAO = TP.ID_TRANSACAO\n"
                          "  JOIN VELDA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = TB.CODIGO_TIPO_BAIXA\n"
                          " WHERE TP.SEQUENCIAL_TITULO_PAGAR = :V AND B.TIPO = 'CD'"),
                      chave)
                  .toInt();
    pnlOrdemVenda->SetVisible(compensacoes > 0);
}

// ---- Origin ----

void TF_Titulo_Pagar_Detalhe::RG_OrigemClick() {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& t = *MainTable;
    // Positions 0 to 2 are the same with or without the academic item, which is inserted after
    // them, so comparing by index is sound here. Those three show the notes tab and close the
    // company, while everything else hides the tab and opens it.
    const int i = RG_Origem->ItemIndex();
    if (i == 0) {
        TabSheet6->SetTabVisible(true);
        DBEdit20->SetEnabled(false);
        // Written straight away because AplicaLocalCobrancaUsuario, called below, reads the ORIGEM
        // field of the row and does nothing unless it finds M there.
        if (Editando()) Campo(t, "ORIGEM")->SetAsString(QStringLiteral("M"));
    } else if (i == 1 || i == 2) {
        TabSheet6->SetTabVisible(true);
        DBEdit20->SetEnabled(false);
    } else {
        TabSheet6->SetTabVisible(false);
        DBEdit20->SetEnabled(true);
    }
    // On an existing title replication has the last word on the company, so this follows the
    // opening and closing by origin. The colours are painted afterwards to match the final state.
    if (t.State() == data::dsEdit) ReplicacaoEmpresa();
    Pinta(DBEdit2);
    Pinta(DBEdit20);
    AplicaLocalCobrancaUsuario();
    // The notes are this title's only once they were read for it: while another title's are still open
    // (the group follows a newly shown title before they are read again) there is nothing to unlink.
    const bool notasDoTitulo =
        Q_Notas.Active() && Q_Notas.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->Value().toString() ==
                                Campo(t, "SEQUENCIAL_TITULO_PAGAR")->AsString();
    // Moving to an origin without notes would leave the linked ones behind, so their removal is
    // asked for first. It is asked only when the rows read belong to this title and there are
    // some.
    if (i > 2 && notasDoTitulo && !Q_Notas.IsEmpty()) {
        if (ui::MessageDlg(QStringLiteral("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?"),
                           ui::mtWarning, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) == ui::mrYes) {
            const QVariant chave = Campo(t, "SEQUENCIAL_TITULO_PAGAR")->Value();
            // The reference in the title is cleared before the due-date rows of its notes are
            // deleted, and both statements run ahead of the commit, so an error in the second one
            // is raised before the first is made permanent.
            for (const char* sql : {"UPDATE VELDA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL "
                                    "WHERE SEQUENCIAL_TITULO_PAGAR = :V",
                                    "DELETE FROM VELDA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = :V"}) {
                data::Query q(&Data_Base(), "Q_Desvincula");
                q.SQL().SetText(QLatin1String(sql));
                q.ParamByName(QStringLiteral("V"))->SetValue(chave);
                q.ExecSQL();
            }
            // Unlinked at once, whether or not the title is saved afterwards.
            Data_Base().CommitAtOnce();
            // Read again so that the query is empty for this title. Another click on an origin
            // without notes then finds nothing and does not ask a second time.
            Q_Notas.Close();
            Q_Notas.Open();
        } else {
            // Declining puts back the origin remembered when the group was entered and returns the
            // focus to it, and the notes stay linked.
            RG_Origem->SetItemIndex(oldOrigem);
            if (RG_Origem->CanFocus()) RG_Origem->SetFocus();
        }
    }
}

// Sets what is visible from the item chosen, without touching the row. The contract fields belong
// to T, and to P when the contract register is in use, in both cases only without an exchange
// contract. The document fields belong to C. As no origin meets both conditions, the two overlaid
// sets never appear together.
void TF_Titulo_Pagar_Detalhe::RG_OrigemChange() {
    const QString o = RG_Origem->Value();
    const bool nota = o == QLatin1String("M") || o == QLatin1String("T") || o == QLatin1String("A");
    TabSheet6->SetTabVisible(nota);
    Label32->SetVisible(nota);
    const bool semCambio = !MainTable || !MainTable->Active() || Campo(*MainTable, "CONTRATO_CAMBIO")->AsInteger() == 0;
    const bool contrato = (o == QLatin1String("T") ||
                           (o == QLatin1String("P") && F_Titulo_Pagar && F_Titulo_Pagar->v_CadastroContrato)) &&
                          semCambio;
    for (ui::Control* c : QList<ui::Control*>{lblContrato, DBEdit18, B_Contrato}) c->SetVisible(contrato);
    const bool academico = o == QLatin1String("C");
    for (ui::Control* c : QList<ui::Control*>{lblDocumento, dbdtDocumento, b_Matricula}) c->SetVisible(academico);
}

// ---- Header fields ----

void TF_Titulo_Pagar_Detalhe::ValidaEmpresaPermitida(const QVariant& empresa) {
    // Throws unless the company is among those permitted to the session. A null code matches no
    // row in SQL and would be refused too, so DBEdit20Exit leaves before this for an empty field.
    const int n = Valor1(QStringLiteral("SELECT COUNT(*) FROM VELDA.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = :V"),
                         empresa)
                      .toInt();
    if (n == 0) throw rtl::Exception(QStringLiteral("Empresa não permitida!"));
}

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit(ui::DBEdit* campo, const char* nome) {
    if (!Editando()) return;
    data::Query& t = *MainTable;
    const bool local = campo == DBEdit13;
    const data::Field* codigo = Campo(t, local ? "CODIGO_EMPRESA_LOCAL" : "CODIGO_EMPRESA");
    if (Vazio(codigo)) return;
    // The focus is returned to the field before the error travels on, so the user is back at the
    // wrong code when the message appears. Rethrowing also skips the name lookup below.
    try {
        ValidaEmpresaPermitida(codigo->Value());
    } catch (...) {
        if (campo->CanFocus()) campo->SetFocus();
        throw;
    }
    // A change of company may bring another collection place for this user, which is filled in
    // here. For the place field itself this is skipped, as it would overwrite what was just typed.
    if (!local) AplicaLocalCobrancaUsuario();
    Campo(t, nome)->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                             QStringLiteral("CODIGO_EMPRESA"), codigo->Value()));
}

void TF_Titulo_Pagar_Detalhe::AplicaLocalCobrancaUsuario() {
    // Gives a title of origin M the collection place configured for its company and the database
    // user, and closes the field when there is one. For any other origin it leaves at once and the
    // place keeps its state.
    if (!MainTable || !MainTable->Active() || Campo(*MainTable, "ORIGEM")->AsString() != QLatin1String("M")) return;
    data::Query& t = *MainTable;
    data::Query q(&Data_Base(), "Q_LocalCobranca");
    q.SQL().SetText(QStringLiteral(
        "SELECT P.CODIGO_EMPRESA_LOCAL, E.RAZAO_SOCIAL\n"
        "  FROM VELDA_FIN.PARAMETRO_LOCAL_COBRANCA P\n"
        "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA_LOCAL\n"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND UPPER(P.USUARIO) = UPPER(USER)"));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(Campo(t, "CODIGO_EMPRESA")->Value());
    q.Open();
    if (!q.IsEmpty()) {
        // A new title takes the configured place. A stored one takes it only if it has none: with
        // place 5 already recorded it stays 5, although the field is closed all the same. The row
        // is put into edit state only when there is something to write.
        if (t.State() == data::dsInsert || Campo(t, "CODIGO_EMPRESA_LOCAL")->AsFloat() == 0) {
            if (!Editando()) t.Edit();
            Campo(t, "CODIGO_EMPRESA_LOCAL")->SetValue(q.Fields(0)->Value());
            Campo(t, "RAZAO_SOCIAL_LOCAL")->SetValue(q.Fields(1)->Value());
        }
        DBEdit13->SetEnabled(false);
        DBEdit13->SetColor(ui::clMenu);
        B_Local->SetEnabled(false);
    } else {
        // Without a configuration for this user the place is opened, even if an earlier step had
        // closed it, so callers that want it closed must do that after this call.
        DBEdit13->SetEnabled(true);
        DBEdit13->SetColor(ui::clWindow);
        B_Local->SetEnabled(true);
    }
}

void TF_Titulo_Pagar_Detalhe::DBEdit15Exit() {
    // Accepts a kind of title only if it is assigned to the current user. An empty code is refused
    // in the same way, because the description then stays invalid and leads to the message below.
    if (!Editando()) return;
    data::Query& t = *MainTable;
    const QString codigo = Campo(t, "CODIGO_ESPECIE")->AsString().trimmed();
    QVariant descricao;
    if (!codigo.isEmpty()) {
        data::Query q(&Data_Base(), "Q_Especie");
        q.SQL().SetText(QStringLiteral(
            "SELECT E.DESCRICAO FROM VELDA_FIN.ESPECIE_TITULO E\n"
            "  JOIN VELDA_FIN.ESPECIE_TITULO_USUARIO U ON U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO\n"
            " WHERE E.CODIGO_ESPECIE = :CODIGO AND U.USUARIO = :USUARIO"));
        q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo);
        q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual().toUpper().trimmed());
        q.Open();
        if (!q.IsEmpty()) descricao = q.Fields(0)->Value();
    }
    if (!descricao.isValid()) {
        Mensagem(QStringLiteral("Espécie de título não permitida para o usuário! Por favor, verifique!"),
                 ui::mtInformation);
        // The code, its description and the text in the box are all emptied before the abort, so
        // no forbidden kind stays behind. The empty code is what B_GravaClick later refuses.
        Campo(t, "CODIGO_ESPECIE")->Clear();
        Campo(t, "DESCRICAO_ESPECIE_TITULO")->Clear();
        DBEdit15->SetText(QString());
        rtl::Abort();
    }
    Campo(t, "DESCRICAO_ESPECIE_TITULO")->SetValue(descricao);
}

void TF_Titulo_Pagar_Detalhe::DBEdit1Exit() {
    if (!Editando()) return;
    // Starts from the text in the box and stores the result in the field, so the row holds the
    // cleaned number. Normalising twice changes nothing, because the replacements are not in the
    // tables themselves.
    Campo(*MainTable, "NUMERO_TITULO")->SetAsString(NormalizaNumeroTitulo(DBEdit1->Text()));
}

void TF_Titulo_Pagar_Detalhe::DBEdit2Exit() {
    if (!Editando()) return;
    data::Query& t = *MainTable;
    const data::Field* codigo = Campo(t, "CODIGO_FORNECEDOR");
    if (Vazio(codigo)) return;
    data::Query q(&Data_Base(), "Q_Fornecedor");
    // Blocked suppliers are read too: they are refused with their own message.
    q.SQL().SetText(QStringLiteral(
        "SELECT F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA, F.ID_ENTIDADE, F.SITUACAO,\n"
        "       VELDA_MAT.SITUACAO_FORNECEDOR(F.CODIGO_FORNECEDOR) SITUACAO_CALCULADA\n"
        "  FROM VELDA_MAT.FORNECEDOR F\n"
        " WHERE F.CODIGO_FORNECEDOR = :CODIGO AND F.SITUACAO IN ('A', 'B')"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetValue(codigo->Value());
    q.Open();
    // A supplier that is unknown, or in a situation other than A and B, only loses its name; the
    // code stays and no message appears.
    if (q.IsEmpty()) {
        Campo(t, "RAZAO_SOCIAL_FORNECEDOR")->Clear();
        return;
    }
    // The supplier's data are stored before the two refusals below, so the name and tax number of
    // a refused supplier remain visible next to the message. A linked entity that is no longer
    // active is refused first, then a blocked supplier.
    Campo(t, "RAZAO_SOCIAL_FORNECEDOR")->SetValue(q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
    Campo(t, "CGC_FORNECEDOR")->SetValue(q.FieldByName(QStringLiteral("CGC"))->Value());
    Campo(t, "TIPO_PESSOA_FORNECEDOR")->SetValue(q.FieldByName(QStringLiteral("TIPO_PESSOA"))->Value());
    const data::Field* entidade = q.FieldByName(QStringLiteral("ID_ENTIDADE"));
    if (!entidade->IsNull() && entidade->AsFloat() != 0 && EntidadeAtiva(entidade->AsFloat()) == 0)
        Recusa(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                              "Entidades! "),
               ui::mtError);
    // Goes by the situation the database function calculates and not by the stored column, so a
    // supplier recorded as A is still refused when the function answers B.
    if (q.FieldByName(QStringLiteral("SITUACAO_CALCULADA"))->AsString() == QLatin1String("B")) {
        ui::MessageBox(QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"),
                       QStringLiteral("Fornecedor bloqueado"), ui::MB_OK | ui::MB_ICONWARNING);
        if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
        rtl::Abort();
    }
}

void TF_Titulo_Pagar_Detalhe::DBEdit18Exit() {
    if (!Editando()) return;
    data::Query& t = *MainTable;
    // The contract is checked for origin T only, and an empty number passes. It must be of type
    // FO, DP or CG and belong to the title's supplier, or name no supplier at all, in which case
    // any supplier may use it.
    if (Vazio(Campo(t, "ID_CONTRATO")) || Campo(t, "ORIGEM")->AsString() != QLatin1String("T")) return;
    data::Query q(&Data_Base(), "Q_Contrato");
    q.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) FROM VELDA_FIN.CONTRATO C\n"
        "  JOIN VELDA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
        " WHERE C.ID_CONTRATO = :CONTRATO AND TC.TIPO IN ('FO', 'DP', 'CG')\n"
        "   AND (C.CODIGO_FORNECEDOR IS NULL OR C.CODIGO_FORNECEDOR = :FORNECEDOR)"));
    q.ParamByName(QStringLiteral("CONTRATO"))->SetValue(Campo(t, "ID_CONTRATO")->Value());
    q.ParamByName(QStringLiteral("FORNECEDOR"))->SetValue(Campo(t, "CODIGO_FORNECEDOR")->Value());
    q.Open();
    if (q.Fields(0)->AsInteger() == 0) {
        Mensagem(QStringLiteral("Este contrato não pertence a este fornecedor !"), ui::mtWarning);
        if (DBEdit18->CanFocus()) DBEdit18->SetFocus();
        rtl::Abort();
    }
}

// ---- Favoured party ----

void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit() {
    // Does not ask for the edit state, unlike most exit rules: with a code present it puts the row
    // into edit itself, because both outcomes below write to it.
    if (!MainTable || !MainTable->Active()) return;
    data::Query& t = *MainTable;
    const data::Field* codigo = Campo(t, "CODIGO_FAVORECIDO");
    if (Vazio(codigo) || codigo->AsFloat() == 0) return;
    data::Query q(&Data_Base(), "Q_Favorecido");
    // FORNECEDOR is read twice: FV is the favoured party and F the supplier of the title. The
    // account row links the two, so a party is accepted only if an account in its name is
    // registered for this supplier.
    q.SQL().SetText(QStringLiteral(
        "SELECT FV.ID_ENTIDADE, FV.RAZAO_SOCIAL, FV.CGC, FV.TIPO_PESSOA, CCE.CODIGO_BANCO, CCE.AGENCIA,\n"
        "       CCE.DIGITO_AGENCIA, CCE.CONTA_CORRENTE, CCE.DIGITO_CONTA, B.NOME NOME_BANCO,\n"
        "       CCE.TIPO_PESSOA TIPO_PESSOA_FAVORECIDO\n"
        "  FROM VELDA_MAT.FORNECEDOR FV\n"
        "  JOIN VELDA_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_ENTIDADE_FAVORECIDO = FV.ID_ENTIDADE\n"
        "  JOIN VELDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE\n"
        "  LEFT JOIN VELDA_FIN.BANCO B ON B.CODIGO_BANCO = CCE.CODIGO_BANCO\n"
        " WHERE FV.CODIGO_FORNECEDOR = :FAVORECIDO AND F.CODIGO_FORNECEDOR = :FORNECEDOR"));
    q.ParamByName(QStringLiteral("FAVORECIDO"))->SetValue(codigo->Value());
    q.ParamByName(QStringLiteral("FORNECEDOR"))->SetValue(Campo(t, "CODIGO_FORNECEDOR")->Value());
    q.Open();
    if (!Editando()) t.Edit();
    // The details of an earlier party are cleared before the refusal, so they cannot be taken for
    // those of the rejected code. The code itself stays in its field.
    if (q.IsEmpty()) {
        for (const char* c : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV",
                              "CONTA_CORRENTE_FAV"})
            Campo(t, c)->Clear();
        Recusa(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"), ui::mtWarning);
    }
    auto v = [&q](const char* c) { return q.FieldByName(QLatin1String(c))->AsString(); };
    Campo(t, "RAZAO_FAVORECIDO")->SetAsString(v("RAZAO_SOCIAL"));
    Campo(t, "CGC_FAVORECIDO")->SetAsString(v("CGC"));
    // Display texts joined with a hyphen: branch 1234 with digit 5 gives "1234-5", and an empty
    // digit leaves "1234-". The separate parts are stored again in the columns ending in CCE,
    // where code can use them without splitting the text.
    Campo(t, "BANCO_FAV")->SetAsString(v("CODIGO_BANCO") + QLatin1Char('-') + v("NOME_BANCO"));
    Campo(t, "CODIGO_AGENCIA_FAV")->SetAsString(v("AGENCIA") + QLatin1Char('-') + v("DIGITO_AGENCIA"));
    Campo(t, "CONTA_CORRENTE_FAV")->SetAsString(v("CONTA_CORRENTE") + QLatin1Char('-') + v("DIGITO_CONTA"));
    Campo(t, "CODIGO_BANCO_FAVORECIDO_CCE")->SetAsString(v("CODIGO_BANCO"));
    Campo(t, "TIPO_PESSOA_FAVORECIDO_CCE")->SetAsString(v("TIPO_PESSOA_FAVORECIDO"));
    Campo(t, "CONTA_FAVORECIDO_CCE")->SetAsString(v("CONTA_CORRENTE"));
    Campo(t, "DIGITO_CONTA_FAVORECIDO_CCE")->SetAsString(v("DIGITO_CONTA"));
    Campo(t, "AGENCIA_FAVORECIDO_CCE")->SetAsString(v("AGENCIA"));
    Campo(t, "DIGITO_AGENCIA_CCE")->SetAsString(v("DIGITO_AGENCIA"));
    const bool juridica = v("TIPO_PESSOA") == QLatin1String("J");
    lblCNPJ->SetCaption(juridica ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
    // The mask belongs to the field and not to the title, so it has to be set again whenever the
    // type of person changes. A J shows the company mask, any other type the personal one.
    Campo(t, "CGC_FAVORECIDO")
        ->SetEditMask(LeConfiguracao(juridica ? QStringLiteral("MASCARA_CNPJ") : QStringLiteral("MASCARA_CPF")).toString());
}

void TF_Titulo_Pagar_Detalhe::PageControl1Change(ui::Component&) {
    // Some tabs are refreshed when they are entered rather than when the title is shown. The
    // distribution is generated before its tab is looked at, and the modalities are opened here
    // with the default argument, while FormShow passes false so that showing a title stores
    // nothing.
    ui::TabSheet* aba = PageControl1->ActivePage();
    if (aba == tsDistribuicao) GeraCustoTituloPagar();
    desabilita_origem_avulso();
    if (aba == TabSheet4) {
        AbreModalidades();
        AbreTotalModalidade();
    }
    if (aba == TabSheet3 && MainTable && MainTable->Active()) {
        const QVariant moeda = Campo(*MainTable, "CODIGO_INDICE")->Value();
        // An empty currency counts as national, so the foreign currency panels stay hidden for it.
        // The symbol is looked up only when they are shown.
        const bool estrangeira = !moeda.isNull() && moeda.toInt() != LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toInt();
        MostraPaineisMoeda(estrangeira);
        if (estrangeira) lbMoedaEstrangeira->SetCaption(CifraMoeda(moeda));
        MostraResumoMoeda(LbEstrangeira1->Visible(), LbEstrangeira2->Visible());
    }
    if (aba == tsFavorecido && MainTable && MainTable->Active()) {
        const QString tipo = Campo(*MainTable, "TIPO_PESSOA_FAVORECIDO_CCE")->AsString();
        lblCNPJ->SetCaption(tipo == QLatin1String("J") ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
        // A type other than J or F leaves the mask empty, so the number appears as stored, while
        // the label then reads CPF.
        QString mascara;
        if (tipo == QLatin1String("J"))
            mascara = LeConfiguracao(QStringLiteral("MASCARA_CNPJ")).toString();
        else if (tipo == QLatin1String("F"))
            mascara = LeConfiguracao(QStringLiteral("MASCARA_CPF")).toString();
        Campo(*MainTable, "CGC_FAVORECIDO")->SetEditMask(mascara);
    }
}

// ---- Currency and exchange closing ----

void TF_Titulo_Pagar_Detalhe::DBEdit4Exit() {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& t = *MainTable;
    if (Editando()) {
        // An empty currency brings a warning and the focus back but does not abort: the rest runs,
        // finds no currency, and so hides the quote and the exchange closing panel.
        if (Vazio(Campo(t, "CODIGO_INDICE"))) {
            Mensagem(QStringLiteral("Moeda Inválida"), ui::mtWarning);
            if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
        } else {
            Campo(t, "DESCRICAO_INDICE")
                ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.INDICE"), QStringLiteral("DESCRICAO"),
                                           QStringLiteral("CODIGO_INDICE"), Campo(t, "CODIGO_INDICE")->Value()));
        }
        const QString formato = Campo(t, "VALOR")->DisplayFormat();
        for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"}) Campo(t, c)->SetDisplayFormat(formato);
    }
    const data::Field* indice = Campo(t, "CODIGO_INDICE");
    const bool cotacao = !indice->IsNull() &&
                         indice->AsInteger() != LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toInt() &&
                         indice->AsInteger() != LeConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1")).toInt();
    if (cotacao) {
        const QDate hoje = DataHoraServidor().date();
        data::Query q(&Data_Base(), "Q_CotacaoDia");
        // The database builds the whole text, date and quote together, so both come from the same
        // clock. Three decimals are shown: 5.4321 appears as 5.432, with the decimal mark of the
        // session.
        q.SQL().SetText(QStringLiteral(
            "SELECT TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - ' || "
            "TO_CHAR(VELDA_FIN.VALOR_INDICE(:INDICE, TRUNC(SYSDATE)), 'FM9990D000') FROM DUAL"));
        q.ParamByName(QStringLiteral("INDICE"))->SetValue(indice->Value());
        q.Open();
        Q_UNUSED(hoje);
        // While editing, the text is stored in the field. Otherwise it is only shown, so that
        // passing over the currency of a title being viewed does not put the row into edit.
        if (Editando())
            Campo(t, "COTACAO_DIA")->SetValue(q.Fields(0)->Value());
        else
            t.SetShownValue(*Campo(t, "COTACAO_DIA"), q.Fields(0)->Value());
    }
    lblCotacaoDia->SetVisible(cotacao);
    DBText28->SetVisible(cotacao);
    AjustaPainelFechamentoCambio();
}

void TF_Titulo_Pagar_Detalhe::AjustaPainelFechamentoCambio() {
    // Shows the exchange closing only for a title in another currency than the national one. On
    // hiding the panel it empties the date and value left from before, and it enters the edit
    // state by itself when there is something to empty.
    if (!MainTable || !MainTable->Active()) return;
    data::Query& t = *MainTable;
    bool mostra = false;
    try {
        const data::Field* indice = Campo(t, "CODIGO_INDICE");
        mostra = !indice->IsNull() && indice->AsInteger() != LeConfiguracao(QStringLiteral("moeda_nacional")).toInt();
    } catch (...) {
        mostra = false;
    }
    pnlFechamentoCambio->SetVisible(mostra);
    if (mostra) return;
    const bool limpa = !Campo(t, "DATA_FECHAMENTO_CAMBIO")->IsNull() ||
                       (!Campo(t, "VALOR_FECHAMENTO_CAMBIO")->IsNull() && Campo(t, "VALOR_FECHAMENTO_CAMBIO")->AsFloat() != 0);
    // An untouched title stays untouched: the panel's fields are already clear.
    if (!limpa) return;
    if (!Editando()) t.Edit();
    Campo(t, "DATA_FECHAMENTO_CAMBIO")->Clear();
    Campo(t, "VALOR_FECHAMENTO_CAMBIO")->SetAsFloat(0);
}

double TF_Titulo_Pagar_Detalhe::CotacaoDoDia(const QVariant& indice) {
    const QVariant v = Valor1(QStringLiteral("SELECT VELDA_FIN.VALOR_INDICE(:V, TRUNC(SYSDATE)) FROM DUAL"), indice);
    // A missing quote becomes 1, so the products in DBEdit7Exit leave the amount as typed instead
    // of turning it into zero.
    return v.isValid() && !v.isNull() ? v.toDouble() : 1.0;
}

// ---- Dates ----

void TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit() {
    if (!Editando()) return;
    data::Query& t = *MainTable;
    // Copies the original due date only into an empty one, so a due date already agreed is not
    // overwritten when the original is corrected. The literal is what the masked box shows when no
    // date was typed.
    if (DBDateEdit3->CanFocus() && Campo(t, "DATA_VENCIMENTO")->IsNull() &&
        DBDateEdit2->Text() != QLatin1String("  /  /    "))
        Campo(t, "DATA_VENCIMENTO")->SetValue(Campo(t, "DATA_VENCIMENTO_ORIGINAL")->Value());
}

// The due date is mandatory: without it the focus returns and the exit is aborted. With it the
// discount date is checked again, because an earlier due date may have overtaken it.
void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit() {
    if (!MainTable || !MainTable->Active()) return;
    if (Campo(*MainTable, "DATA_VENCIMENTO")->IsNull()) {
        Mensagem(QStringLiteral("Atenção! Informe a data de vencimento! "), ui::mtInformation);
        if (DBDateEdit3->CanFocus()) DBDateEdit3->SetFocus();
        rtl::Abort();
    }
    RegraDataDesconto();
}

// A discount may end on the due date itself but not after it; the time of day is left out of the
// comparison. A later limit is cleared, after which the net value grants no dated discount until a
// new date is given.
void TF_Titulo_Pagar_Detalhe::RegraDataDesconto() {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& t = *MainTable;
    const data::Field* desconto = Campo(t, "DATA_DESCONTO");
    const data::Field* vencimento = Campo(t, "DATA_VENCIMENTO");
    if (desconto->IsNull() || vencimento->IsNull()) return;
    if (desconto->AsDateTime().date() <= vencimento->AsDateTime().date()) return;
    Mensagem(QStringLiteral("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do "
                            "Título!"),
             ui::mtInformation);
    if (!Editando()) t.Edit();
    Campo(t, "DATA_DESCONTO")->Clear();
    if (DBDateEdit4->CanFocus()) DBDateEdit4->SetFocus();
}

// ---- Charges, value and net value ----

void TF_Titulo_Pagar_Detalhe::RegraMultaPerc() {
    if (!Editando()) return;
    data::Query& t = *MainTable;
    // The percentage is taken of the title's value: 2 on 1000 gives a fine of 20. With no
    // percentage the amount typed by hand is kept.
    if (Campo(t, "JUROS_MULTA")->AsFloat() > 0)
        Campo(t, "MULTA")->SetAsFloat(Campo(t, "VALOR")->AsFloat() * Campo(t, "JUROS_MULTA")->AsFloat() / 100);
}

void TF_Titulo_Pagar_Detalhe::RegraMoraPerc() {
    if (!Editando()) return;
    data::Query& t = *MainTable;
    // Gives the interest for one day, not for the whole delay: 0.1 on 1000 is 1 per day, which the
    // net value multiplies by the days late.
    if (Campo(t, "JUROS_MORA")->AsFloat() > 0)
        Campo(t, "MORA_DIARIA")->SetAsFloat(Campo(t, "VALOR")->AsFloat() * Campo(t, "JUROS_MORA")->AsFloat() / 100);
    // A daily amount takes the place of the fixed interest. Both would otherwise be added to the
    // net value.
    if (Campo(t, "MORA_DIARIA")->AsFloat() != 0 && Campo(t, "VALOR_JUROS")->AsFloat() != 0)
        Campo(t, "VALOR_JUROS")->SetAsFloat(0);
}

// Both percentages apply to the value, so they are worked out again when it changes. The remaining
// amounts are filled only for a new title; on a stored one they are left as they were read.
void TF_Titulo_Pagar_Detalhe::DBEdit7Exit() {
    GeraCustoTituloPagar();
    RegraMultaPerc();
    RegraMoraPerc();
    if (!MainTable || MainTable->State() != data::dsInsert) return;
    data::Query& t = *MainTable;
    Q_Cotacao.Close();
    Q_Cotacao.ParamByName(QStringLiteral("ORIGEM"))->SetAsString(Campo(t, "ORIGEM")->AsString());
    Q_Cotacao.ParamByName(QStringLiteral("VALOR_CAMBIO"))->SetAsFloat(Campo(t, "VALOR_CAMBIO")->AsFloat());
    Q_Cotacao.ParamByName(QStringLiteral("HOJE"))->SetDataType(data::ftDateTime);
    Q_Cotacao.ParamByName(QStringLiteral("HOJE"))->SetValue(Campo(t, "DATA_EMISSAO")->Value());
    Q_Cotacao.ParamByName(QStringLiteral("CODIGO_INDICE"))->SetValue(Campo(t, "CODIGO_INDICE")->Value());
    Q_Cotacao.Open();
    const double q = CotacaoDoDia(Campo(t, "CODIGO_INDICE")->Value());
    const double valor = Campo(t, "VALOR")->AsFloat();
    // The currency code decides which of the two columns is multiplied by the quote. With a value
    // of 100 and a quote of 5, a code other than 1 gives VALOR_TOTAL 100 and VALOR_TITULO 500,
    // while code 1 gives 500 and 100. VALOR_ATUALIZADO is 500 in both cases and VALOR_ABERTO stays
    // 100.
    if (Campo(t, "CODIGO_INDICE")->AsInteger() != 1) {
        Campo(t, "VALOR_TOTAL")->SetAsFloat(valor);
        Campo(t, "VALOR_TITULO")->SetAsFloat(valor * q);
    } else {
        Campo(t, "VALOR_TOTAL")->SetAsFloat(valor * q);
        Campo(t, "VALOR_TITULO")->SetAsFloat(valor);
    }
    Campo(t, "VALOR_ATUALIZADO")->SetAsFloat(valor * q);
    Campo(t, "VALOR_ABERTO")->SetAsFloat(valor);
    Campo(t, "VALOR_CAMBIO")->SetValue(Q_Cotacao.FieldByName(QStringLiteral("VALOR_CAMBIO"))->Value());
    Campo(t, "COTACAO_HOJE")->SetValue(Q_Cotacao.FieldByName(QStringLiteral("COTACAO_HOJE"))->Value());
}

// Works the net value out from the row as edited. For a value of 1000 with abatement 100, fine 20,
// 1.50 a day, 10 days late and a boleto fee of 5: 900 + 20 + 15 + 5 = 940. A settled title, or no
// open table, gives 0.
double TF_Titulo_Pagar_Detalhe::CalculaValorLiquidoTitulo() {
    if (!MainTable || !MainTable->Active()) return 0;
    data::Query& t = *MainTable;
    if (!Campo(t, "DATA_BAIXA")->IsNull()) return 0;
    const QDate hoje = HojeEstacao();
    auto num = [&t](const char* c) { return Campo(t, c)->AsFloat(); };
    const double valor = num("VALOR");
    const double abatimento = num("ABATIMENTO");
    namespace dec = hostdb::decimal;
    const double base = abatimento > 0 ? dec::sub(valor, abatimento) : valor;
    const data::Field* original = Campo(t, "DATA_VENCIMENTO_ORIGINAL");
    QDate vencimento = original->IsNull() ? QDate(1899, 12, 30) : original->AsDateTime().date();
    // A title due at the weekend may be paid on Monday without charges: on a Monday, Saturday
    // moves two days and Sunday one, both landing on today. On a Tuesday nothing is moved, so a
    // Saturday due date counts three days of delay and not one.
    if (hoje.dayOfWeek() == Qt::Monday) {
        if (vencimento.dayOfWeek() == Qt::Saturday)
            vencimento = vencimento.addDays(2);
        else if (vencimento.dayOfWeek() == Qt::Sunday)
            vencimento = vencimento.addDays(1);
    }
    // Due today is not yet late, so the fine and the daily interest begin the day after. The fixed
    // interest below is added whether or not the title is late.
    const bool vencido = hoje > vencimento;
    const double multa = vencido && num("MULTA") > 0 ? num("MULTA") : 0;
    const double juros = vencido && num("MORA_DIARIA") > 0 ? double(vencimento.daysTo(hoje)) * num("MORA_DIARIA") : 0;
    const double fixo = num("VALOR_JUROS") > 0 ? num("VALOR_JUROS") : 0;
    double desconto = 0;
    const data::Field* dataDesconto = Campo(t, "DATA_DESCONTO");
    // The limit date still earns the discount. A percentage is taken of the full value and not of
    // the value less the abatement: 10 on 1000 is 100 even with an abatement of 100.
    if (!dataDesconto->IsNull() && dataDesconto->AsDateTime().date() >= hoje && num("DESCONTO") > 0)
        desconto = Campo(t, "DESC_TIPO_DESCONTO")->AsString() == QLatin1String("%") ? num("DESCONTO") / 100 * valor
                                                                                    : num("DESCONTO");
    double diario = 0;
    // Pays for each day the title is settled ahead of its original due date: 0.50 with six days to
    // go gives 3. It uses the stored date, not the one moved to Monday above.
    if (!original->IsNull() && original->AsDateTime().date() > hoje && num("DESCONTO_DIARIO") > 0)
        diario = num("DESCONTO_DIARIO") * double(hoje.daysTo(original->AsDateTime().date()));
    const double bruto = dec::add(dec::add(dec::add(base, multa), juros), fixo);
    double liquido;
    // Without an abatement both discounts are taken off. With one, a single discount applies and
    // the dated one goes first: from 900 with 50 and 3 the result is 850, not 847.
    if (abatimento <= 0)
        liquido = dec::sub(dec::sub(bruto, desconto), diario);
    else
        liquido = desconto > 0 ? dec::sub(bruto, desconto) : dec::sub(bruto, diario);
    return dec::add(num("TAXA_BOLETO"), liquido);
}

void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido() {
    // Refreshes two figures of different origin. The updated value comes from the database and
    // reflects the title as stored, while the net value is computed here from the edited row.
    // After a change not yet saved they may therefore disagree. Outside edit state neither is
    // written.
    if (!MainTable || !MainTable->Active()) return;
    data::Query& t = *MainTable;
    Q_ValorAtualizado.Close();
    Q_ValorAtualizado.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetValue(Campo(t, "SEQUENCIAL_TITULO_PAGAR")->Value());
    Q_ValorAtualizado.Open();
    if (!Editando()) return;
    Campo(t, "VALOR_ATUALIZADO")->SetValue(Q_ValorAtualizado.Fields(0)->Value());
    Campo(t, "VALOR_LIQUIDO")->SetAsFloat(CalculaValorLiquidoTitulo());
}

// ---- Save, new, close and reload ----

void TF_Titulo_Pagar_Detalhe::Gravar(data::Query& tabela) {
    // Posts the row, sends it to the database and then settles the cached updates. It leaves the
    // table in edit state on success and on failure alike, so the dialog can go on; FormClose
    // cancels that last edit.
    try {
        if (tabela.State() == data::dsEdit || tabela.State() == data::dsInsert) tabela.Post();
        tabela.ApplyUpdates();
        // For the return wizard, which opens no transaction around the title, the title stands on its
        // own at once; otherwise it joins the save under way.
        const bool assistente = F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1;
        if (!(assistente && Data_Base().CommitAtOnce({&tabela}))) tabela.CommitUpdates();
        tabela.Edit();
    } catch (...) {
        // Back to edit state so that the values can be corrected and saved again, and the error
        // goes on to the caller, which keeps nao_gravou true.
        if (tabela.State() != data::dsEdit && tabela.State() != data::dsInsert) tabela.Edit();
        throw;
    }
}

void TF_Titulo_Pagar_Detalhe::Grava() {
    TF_DetailGrid2::Grava();
    // Reached only when the base save did not throw, so the flag that FormShow raised stays set
    // after a failed save.
    nao_gravou = false;
}

void TF_Titulo_Pagar_Detalhe::B_GravaClick(ui::Component& sender) {
    if (!MainTable) return;
    // Comes before the checks, which judge the row as it stands after this call. A check placed
    // first could pass a number or a kind that the exit rules then clear.
    ExecutaOnExit();
    data::Query& t = *MainTable;
    if (Vazio(Campo(t, "NUMERO_TITULO"))) Recusa(QStringLiteral("Numero do Titulo Precisa Ser Preenchido !"), ui::mtError);
    // DBEdit15Exit empties the code of a kind the user may not use, so an empty code here is
    // reported with the message about permission.
    if (Vazio(Campo(t, "CODIGO_ESPECIE")))
        Recusa(QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"), ui::mtError);
    if (!Editando()) t.Edit();
    // A return is written through Gravar, which commits at once, and the dialog closes straight
    // after, as a return has one title. The base save is not called on this path.
    if (F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1) {
        Gravar(t);
        nao_gravou = false;
        Close();
        return;
    }
    TF_DetailGrid2::B_GravaClick(sender);
    nao_gravou = false;
}

void TF_Titulo_Pagar_Detalhe::B_NovoClick(ui::Component& sender) {
    // The current title's distribution is generated and checked before the base class moves on to
    // a new one, as both calls work on the title still in the table.
    GeraCustoTituloPagar();
    Verifica_Rateio();
    if (MainTable && !Editando()) MainTable->Edit();
    TF_DetailGrid2::B_NovoClick(sender);
    b_parcela->SetEnabled(true);
    if (B_Novo->Enabled() && RG_Origem->CanFocus()) RG_Origem->SetFocus();
    // Set after the base class has started the new title, since the previous one may have left
    // these controls closed. The company is opened even where data are replicated, as FormShow
    // does for an insert.
    DBEdit20->SetEnabled(true);
    DBEdit20->SetReadOnly(false);
    DBEdit20->SetColor(ui::clWindow);
    b_Empresa->SetEnabled(true);
    DBE_Desconto->SetEnabled(true);
    DBDateEdit4->SetEnabled(true);
    edmObservacao->SetEnabled(true);
    edmObservacaoPagEletronico->SetEnabled(true);
}

// Closes by one of two paths: a return is saved here after a question, while other titles go
// through the base class, which may refuse. The minimum term is checked next and can still keep
// the dialog open. At the end the containers are reopened and any edit left is cancelled.
void TF_Titulo_Pagar_Detalhe::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    TF_Titulo_Pagar* lista = F_Titulo_Pagar;
    // Updates saved for the wizard on closing still count as the title being written.
    bool aplicadoParaAssistente = false;
    if (MainTable && lista && lista->utiliza_devolucao == 1) {
        data::Query& t = *MainTable;
        // Answering no posts nothing, and the cancel at the end of the method drops the values of
        // the row still in edit.
        if ((t.UpdatesPending() || RegistroAlterado(&t)) &&
            ui::MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mtConfirmation,
                           ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) == ui::mrYes) {
            if (Editando()) t.Post();
            // Must be read before the updates are applied, because nothing would be pending
            // afterwards and the term check below could not tell that the title was just written.
            aplicadoParaAssistente = t.UpdatesPending();
            t.ApplyUpdates();
            // The wizard opens no transaction around the title: the save stands on its own before the
            // term check below may show its message.
            if (!Data_Base().CommitAtOnce({&t})) t.CommitUpdates();
        }
    } else {
        const int cancelou = SavedObjectsCount;
        Q_UNUSED(cancelou);
        const bool pendente = MainTable && (MainTable->UpdatesPending() || RegistroAlterado(MainTable));
        TF_DetailGrid2::FormClose(sender, action);
        // The base class kept the dialog open, so the checks and the final cancel are skipped and
        // the edit goes on undisturbed.
        if (action == ui::caNone) return;
        Q_UNUSED(pendente);
    }
    if (AtivaOuDesativa && MainTable && MainTable->Active()) {
        data::Query& t = *MainTable;
        if (!DoIncoming()) Verifica_Rateio();
        // Once instalments were generated the list's filters and search text are reset and the
        // search is run again, so that the new titles can appear in it.
        if (gerou_parcela && lista) {
            lista->CheckBox1->SetChecked(true);
            lista->CheckBox2->SetChecked(false);
            lista->CheckBox3->SetChecked(false);
            lista->ComboBox1->SetItemIndex(0);
            lista->ComboBox2->SetItemIndex(0);
            lista->Word_Search->SetText(QString());
            lista->B_Pesquisa->Click();
        }
        if (t.Active() && !t.IsEmpty()) {
            data::Query q(&Data_Base(), "Q_PrazoMinimo");
            q.SQL().SetText(QStringLiteral(
                "SELECT NVL(P.DIAS_MINIMO_VENCIMENTO, 0) FROM VELDA_FIN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :V"));
            q.ParamByName(QStringLiteral("V"))->SetValue(Campo(t, "CODIGO_EMPRESA_LOCAL")->Value());
            q.Open();
            // The general term comes from the parameters of the collection place, and 0 means that
            // no term is demanded. The terms of the commitments are read below under the title's
            // own company.
            int minimo = q.IsEmpty() ? 0 : q.Fields(0)->AsInteger();
            // A title still being written takes the shortest term of the commitments it is distributed to.
            if (aplicadoParaAssistente || t.UpdatesPending() || RegistroAlterado(&t)) {
                data::Query e(&Data_Base(), "Q_PrazoMinimoEmpenho");
                e.SQL().SetText(QStringLiteral(
                    "SELECT MIN(PE.DIAS_MINIMO_VENCIMENTO)\n"
                    "  FROM VELDA_FIN.CUSTO_TITULO_PAGAR C\n"
                    "  JOIN VELDA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = :EMPRESA\n"
                    "  JOIN VELDA_FIN.PARAMETROS_EMPENHO PE ON PE.ID_PARAMETRO = P.ID_PARAMETRO\n"
                    "                                      AND PE.CODIGO_EMPENHO = C.CODIGO_EMPENHO\n"
                    " WHERE C.SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
                e.ParamByName(QStringLiteral("EMPRESA"))->SetValue(Campo(t, "CODIGO_EMPRESA")->Value());
                e.ParamByName(QStringLiteral("CHAVE"))->SetValue(Campo(t, "SEQUENCIAL_TITULO_PAGAR")->Value());
                e.Open();
                const data::Field* empenho = e.Fields(0);
                // Replaces the general term even when it is longer, and 0 switches the check off.
                // With a general term of 5 and commitments asking 10 and 3 the result is 3. The
                // minimum is NULL when no commitment has a term, and the general one then stays.
                if (!empenho->IsNull() && empenho->AsInteger() >= 0) minimo = empenho->AsInteger();
            }
            const data::Field* vencimento = Campo(t, "DATA_VENCIMENTO");
            const data::Field* emissao = Campo(t, "DATA_EMISSAO");
            // Counts the days from issue to due date. A missing date gives 0, which fails any
            // positive minimum.
            const qint64 dias = q.IsEmpty() || vencimento->IsNull() || emissao->IsNull()
                                    ? 0
                                    : emissao->AsDateTime().date().daysTo(vencimento->AsDateTime().date());
            const bool destino =
                Valor1(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.ITEM_CONVERSAO_PAGAR WHERE "
                                      "SEQUENCIAL_TITULO_DESTINO = :V"),
                       Campo(t, "SEQUENCIAL_TITULO_PAGAR")->Value())
                    .toInt() > 0;
            // With a minimum of 5, a term of 3 days is refused and one of exactly 5 passes. A
            // title that came out of a conversion is exempt. On refusal the dialog stays open with
            // the focus on the original due date, and the early return keeps the edit alive.
            if (minimo > 0 && dias < minimo && !destino && !RegistroAlterado(&t)) {
                Mensagem(QStringLiteral("O prazo de vencimento deve ser maior que %1 dias!").arg(minimo),
                         ui::mtInformation);
                PageControl1->SetActivePage(tsDocumento);
                if (!Editando()) t.Edit();
                if (DBDateEdit2->CanFocus()) DBDateEdit2->SetFocus();
                action = ui::caNone;
                return;
            }
        }
    }
    // Undoes the closing of whole containers done in FormShow, so that the next title does not
    // find its header and document sheet shut.
    for (ui::Control* c : QList<ui::Control*>{pnlCabecalho, tsDocumento}) c->SetEnabled(true);
    if (MainTable && Editando()) MainTable->Cancel();
}

void TF_Titulo_Pagar_Detalhe::RecarregaTitulo() {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& t = *MainTable;
    data::Query q(&Data_Base(), "Q_Recarrega");
    q.SQL().SetText(QStringLiteral(
        "SELECT T.*, E.CODIGO_ESPECIE,\n"
        "       VELDA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_LIQUIDO,\n"
        "       VELDA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_ATUALIZADO\n"
        "  FROM VELDA_FIN.TITULO_PAGAR T\n"
        "  JOIN VELDA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :V"));
    q.ParamByName(QStringLiteral("V"))->SetValue(Campo(t, "SEQUENCIAL_TITULO_PAGAR")->Value());
    q.Open();
    // A title that can no longer be read leaves the row and the controls as they are; the edit in
    // progress is not cancelled either.
    if (q.IsEmpty()) return;
    // The stored title is what the row becomes: nothing is written back for it.
    if (Editando()) t.Cancel();
    // Columns are matched by name, and those the list's query lacks are skipped. Both the net and
    // the updated value come from the same database function here, so the net value is the stored
    // title's and no longer the one computed in the dialog.
    for (int i = 0; i < q.FieldCount(); ++i) {
        const data::Field* origem = q.Fields(i);
        if (data::Field* destino = t.FindField(origem->FieldName())) t.SetShownValue(*destino, origem->Value());
    }
    // After the reload the identifying fields are closed, unless the dialog serves an entry note,
    // which keeps its own state.
    if (!DoIncoming()) {
        for (ui::Control* c : QList<ui::Control*>{RG_Origem, DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1,
                                                  DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2,
                                                  b_Fornecedor})
            c->SetEnabled(false);
    }
    // Last, because it reads the origin from the row just refreshed.
    MostraOrigemNota();
}

