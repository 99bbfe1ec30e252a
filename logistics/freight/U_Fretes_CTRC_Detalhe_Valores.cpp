// " Composição do Frete " of the freight-bill detail: the price from the company's table, the freight
// value by the charged weight, the charges, the ICMS, the total, the operation code by the states and
// the standard texts of the observations.

#include <cmath>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_Utilitarios.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "logistics/freight/U_Fretes_CTRC_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

namespace {

// A notice with a single OK button and no answer to evaluate. Callers that must stop the operation
// throw EAbort after it.
void Informa(const QString& texto, ui::TMsgDlgType tipo = ui::mtInformation) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
}

// A text or number that reads as zero with two decimals counts as not given.
bool Preenchido(const data::Field* f) {
    // The comparison is made on formatted text, so anything that shows as 0.00 counts as absent: a
    // rate of 0.004 does not count as given, one of 0.01 does. The null and blank tests come
    // first, so such a field is never read as a number.
    return !f->IsNull() && !f->AsString().trimmed().isEmpty() &&
           rtl::FormatFloat(QStringLiteral("0.00"), f->AsFloat()) !=
               rtl::FormatFloat(QStringLiteral("0.00"), 0);
}

}  // namespace

// Only two precisions exist: 3 gives three decimals and any other count, 0 or 4 included, gives
// two. With halves going to the even neighbour, 2,675 becomes 2,68 and 2,665 becomes 2,66.
double TF_Fretes_CTRC_Detalhe::ArredondaFrete(int decimais, double valor) {
    // The arithmetic unit's rounding: halves to the even neighbour, of the decimal the value stands for
    // (2,675 is a half, not the binary just below it).
    return ArredondaDecimais(decimais == 3 ? 3 : 2, valor);
}

// Example: a freight value of 1000, charges of 5, 10 and 20 and nothing in VALOR_OUTROS give a
// base of 1035. At a rate of 12 the ICMS is 124.20, and the total is 1159.20 when
// ICMS_PAGO_TOMADOR is not zero, or 1035 when it is.
void TF_Fretes_CTRC_Detalhe::Calcula_Total() {
    auto valor = [this](const char* c) { return Campo(QString::fromLatin1(c))->AsFloat(); };
    double base = 0;
    // These five fields make up the base. A new charge has to join this list, or it reaches
    // neither the ICMS nor the total.
    for (const char* c :
         {"VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS"})
        base = hostdb::decimal::add(base, valor(c));
    // The base must be in its field before AliquotaExit runs, because that routine reads it from
    // there and not from a parameter.
    Campo(QStringLiteral("BASE_CALCULO"))->SetAsFloat(base);
    // The ICMS follows the base it is charged on, so a changed charge does not keep the old one.
    AliquotaExit(*this);
    double total = base;
    // With the parameter at zero the ICMS is still calculated and stored, but it is not added to
    // what the bill charges.
    if (lista_->Parametro(QStringLiteral("ICMS_PAGO_TOMADOR")).toInt() != 0)
        total = hostdb::decimal::add(total, valor("VALOR_ICMS"));
    Campo(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(total);
}

// Must run before the code changes; afterwards the old code can no longer be told from the new
// one.
void TF_Fretes_CTRC_Detalhe::PrecoFreteEnter(ui::Component&) {
    v_old_id_preco_frete = Campo(QStringLiteral("ID_PRECO_FRETE"))->Value();
}

void TF_Fretes_CTRC_Detalhe::PrecoFreteExit(ui::Component&) {
    data::Field* codigo = Campo(QStringLiteral("ID_PRECO_FRETE"));
    // No code means no price: with Valor_Frete at 0, ValorFreteEnter leaves the freight value
    // alone, so an amount typed by hand stays.
    if (codigo->IsNull() || codigo->AsFloat() == 0) {
        Valor_Frete = 0;
        InicForm = false;
        return;
    }
    Q_PrecoFrete.Close();
    Q_PrecoFrete.SQL().SetText(QStringLiteral(
        "SELECT VALOR_FRETE, NVL(VALOR_PEDAGIO, 0) VALOR_PEDAGIO, COMPLEMENTO_CIDADE, TIPO_FRETE\n"
        "  FROM VELDA_PEC.PRECO_FRETE WHERE ID_PRECO_FRETE = :ID_PRECO_FRETE AND CODIGO_EMPRESA = "
        ":CODIGO_EMPRESA"));
    Q_PrecoFrete.ParamByName(QStringLiteral("ID_PRECO_FRETE"))->SetValue(codigo->Value());
    // The company is part of the key, so a code that exists only for another company is refused as
    // invalid.
    Q_PrecoFrete.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(lista_->EmpresaEscolhida());
    Q_PrecoFrete.Open();
    // The flag is copied and cleared before the result is examined, so a refused code uses up the
    // opening pass too.
    const bool inicio = InicForm;
    InicForm = false;
    if (Q_PrecoFrete.IsEmpty()) {
        Q_PrecoFrete.Close();
        Informa(QStringLiteral("Código preço frete inválido"), ui::mtError);
        // The code is cleared before the abort, so the record does not keep one that has no price
        // row.
        if (DBEdit_PrecoFrete->CanFocus()) DBEdit_PrecoFrete->SetFocus();
        codigo->Clear();
        throw rtl::EAbort();
    }
    Valor_Frete = Q_PrecoFrete.FieldByName(QStringLiteral("VALOR_FRETE"))->AsFloat();
    L_DescricaoPreco->SetCaption(Q_PrecoFrete.FieldByName(QStringLiteral("COMPLEMENTO_CIDADE"))->AsString());
    const QString tipo = Q_PrecoFrete.FieldByName(QStringLiteral("TIPO_FRETE"))->AsString();
    // A type the radio group does not offer is not stored, and TIPO_PRECO keeps its earlier value.
    if (rgTipoFrete->Values().contains(tipo)) Campo(QStringLiteral("TIPO_PRECO"))->SetAsString(tipo);
    // The toll of the route comes with a price chosen after the screen opened, not with the first.
    if (!inicio && codigo->AsString() != v_old_id_preco_frete.toString())
        Campo(QStringLiteral("VALOR_PEDAGIO"))
            ->SetValue(Q_PrecoFrete.FieldByName(QStringLiteral("VALOR_PEDAGIO"))->Value());
    Q_PrecoFrete.Close();
    L_ValorTonelada->SetCaption(rtl::FormatFloat(QStringLiteral("###,##0.00"), Valor_Frete));
    if (DBEdit_ValorFrete->CanFocus()) DBEdit_ValorFrete->SetFocus();
    // Called directly so that the value is calculated even when the edit cannot take the focus. It
    // has to precede Calcula_Total, which sums the VALOR_SUBTOTAL written here.
    ValorFreteEnter(*DBEdit_ValorFrete);
    Calcula_Total();
}

void TF_Fretes_CTRC_Detalhe::ValorFreteEnter(ui::Component&) {
    const double peso = Campo(QStringLiteral("PESO_FRETE"))->AsFloat();
    // Without a positive price and weight there is nothing to derive, and the present freight
    // value is kept.
    if (Valor_Frete <= 0 || peso <= 0) return;
    // The weight is in kilograms and the price per ton.
    data::Field* valor = Campo(QStringLiteral("VALOR_SUBTOTAL"));
    // Rounding goes to three decimals first and to two afterwards, which can differ from rounding
    // once. For 1460 kg at 10.01 a ton, 1.46 * 10.01 is 14.6146; that becomes 14.615 and then
    // 14.62, where a single step would give 14.61.
    valor->SetAsFloat(ArredondaFrete(3, peso / 1000 * Valor_Frete));
    valor->SetAsFloat(ArredondaFrete(2, valor->AsFloat()));
}

void TF_Fretes_CTRC_Detalhe::ValoresExit(ui::Component&) {
    Calcula_Total();
}

void TF_Fretes_CTRC_Detalhe::TotaisEnter(ui::Component&) {
    Calcula_Total();
}

void TF_Fretes_CTRC_Detalhe::AliquotaExit(ui::Component&) {
    data::Field* base = Campo(QStringLiteral("BASE_CALCULO"));
    data::Field* aliquota = Campo(QStringLiteral("ALIQUOTA"));
    // With no usable base or rate it returns without writing VALOR_ICMS.
    if (!Preenchido(base) || !Preenchido(aliquota)) return;
    Campo(QStringLiteral("VALOR_ICMS"))->SetAsFloat(base->AsFloat() * (aliquota->AsFloat() / 100));
}

// Decides whether the reduction rate may be edited by counting the rows of the typed code that
// have a reduction type other than 0.
void TF_Fretes_CTRC_Detalhe::SituacaoExit(ui::Component&) {
    data::Query q(&Data_Base());
    // In SQL a null CODIGO_TIPO_REDUCAO does not satisfy <> 0, so such a situation counts as
    // having no reduction, like an unknown code.
    q.SQL().SetText(
        QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.SITUACAO_TRIBUTARIA WHERE "
                       "CODIGO_SITUACAO_TRIBUTARIA = :SITUACAO AND CODIGO_TIPO_REDUCAO <> 0"));
    q.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(DBEdit_Situacao->Text());
    q.Open();
    const bool reduz = q.Fields(0)->AsInteger() > 0;
    DBEdit_AliquotaReducao->SetEnabled(reduz);
    DBEdit_AliquotaReducao->SetColor(reduz ? ui::clWindow : ui::clInactiveBorder);
}

// Finds the operation code for the route between the two states. The routine aborts at the first
// missing item, so the user sees one message at a time.
void TF_Fretes_CTRC_Detalhe::Frete_Natureza_Operacao(int QuemPaga, const QString& UF_Remetente,
                                                     const QString& UF_Destinatario) {
    // A lone "-" counts as no state, the same as blank text.
    if (UF_Remetente.trimmed().isEmpty() || UF_Remetente.trimmed() == QLatin1String("-")) {
        Informa(QStringLiteral("U.F. do Remetente inexistente ou não Informado!"));
        throw rtl::EAbort();
    }
    if (UF_Destinatario.trimmed().isEmpty() || UF_Destinatario.trimmed() == QLatin1String("-")) {
        Informa(QStringLiteral("U.F. do Destinatário inexistente ou não Informado!"));
        throw rtl::EAbort();
    }
    // The payer is checked for its range only; it does not enter the query, so 0 and 3 find the
    // same row for the same states.
    if (QuemPaga < 0 || QuemPaga > 3) {
        Informa(QStringLiteral("Tipo de Frete(Pago/A Pagar) não Informado!"));
        throw rtl::EAbort();
    }
    // The rows of the list's company come first, then those of any company, so no other company's
    // row wins by chance.
    Q_NaturezaOperacaoFrete.Close();
    // Example: if row 5 belongs to another company and row 9 to the list's, row 9 sorts first
    // despite its higher id. Within each group the lowest id wins. The inner joins drop a row
    // whose states are not both in ESTADO.
    Q_NaturezaOperacaoFrete.SQL().SetText(
        QStringLiteral("SELECT N.CODIGO_NATUREZA_OPERACAO, ER.CODIGO_REGIAO_UF REGIAO_REMETENTE, "
                       "ED.CODIGO_REGIAO_UF REGIAO_DESTINATARIO\n"
                       "  FROM VELDA_VEN.NATUREZA_OPERACAO_FRETE N\n"
                       "  JOIN VELDA_MAT.ESTADO ER ON ER.UF = N.UF_REMETENTE\n"
                       "  JOIN VELDA_MAT.ESTADO ED ON ED.UF = N.UF_DESTINATARIO\n"
                       " WHERE N.UF_REMETENTE = :UF_REMETENTE AND N.UF_DESTINATARIO = :UF_DESTINATARIO\n"
                       " ORDER BY CASE WHEN N.CODIGO_EMPRESA = :CODIGO_EMPRESA THEN 0 ELSE 1 END, "
                       "N.ID_NATUREZA_OPERACAO_FRETE"));
    Q_NaturezaOperacaoFrete.ParamByName(QStringLiteral("UF_REMETENTE"))->SetAsString(UF_Remetente.trimmed());
    Q_NaturezaOperacaoFrete.ParamByName(QStringLiteral("UF_DESTINATARIO"))
        ->SetAsString(UF_Destinatario.trimmed());
    Q_NaturezaOperacaoFrete.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetValue(lista_->EmpresaEscolhida());
    Q_NaturezaOperacaoFrete.Open();
    // A route without a row leaves the operation code as it is, so one chosen by hand is not
    // erased.
    if (!Q_NaturezaOperacaoFrete.IsEmpty())
        Campo(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))
            ->SetValue(
                Q_NaturezaOperacaoFrete.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->Value());
    Q_NaturezaOperacaoFrete.Close();
}

// Offers the prices of the list's company and then follows the same path as a typed code, so the
// value, toll and totals are updated too.
void TF_Fretes_CTRC_Detalhe::B_Cidade_DestinoClick(ui::Component&) {
    QVariant r;
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT ID_PRECO_FRETE \"Código\", COMPLEMENTO_CIDADE \"Descrição\",\n"
                       "       DECODE(TIPO_FRETE, 1, 'CARNE', 2, 'FARINHA', 3, 'SEBO') \"Tipo Frete\"\n"
                       "  FROM VELDA_PEC.PRECO_FRETE WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                       " ORDER BY COMPLEMENTO_CIDADE, TIPO_FRETE"),
        ValoresPesquisa{{QStringLiteral("CODIGO_EMPRESA"), lista_->EmpresaEscolhida()}}, 1, r, pgWordSearch,
        1, 2);
    if (r.isNull()) return;
    // Focus moves before the new code is written, so an enter event raised by it still records the
    // old code for the toll comparison.
    if (DBEdit_PrecoFrete->CanFocus()) DBEdit_PrecoFrete->SetFocus();
    Campo(QStringLiteral("ID_PRECO_FRETE"))->SetValue(r);
    PrecoFreteExit(*DBEdit_PrecoFrete);
}

void TF_Fretes_CTRC_Detalhe::bPesquisaSituacaoClick(ui::Component&) {
    QVariant r;
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT DESCRICAO \"descrição\", CODIGO_SITUACAO_TRIBUTARIA \"Código\" FROM "
                       "VELDA_FIS.SITUACAO_TRIBUTARIA ORDER BY 1"),
        2, r, pgWordSearch, 1, 1);
    if (DBEdit_Situacao->CanFocus()) DBEdit_Situacao->SetFocus();
    if (!r.isNull()) Campo(QStringLiteral("SITUACAO_TRIBUTACAO_ICMS"))->SetValue(r);
    // Runs after a cancelled search as well, which merely sets the reduction edit again for the
    // code already there.
    SituacaoExit(*DBEdit_Situacao);
}

// Lists only operations marked 'S'. A cancelled search changes neither the focus nor the code.
void TF_Fretes_CTRC_Detalhe::b_buscaCFOPClick(ui::Component&) {
    QVariant r;
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT NOME \"Nome\", CODIGO_NATUREZA_OPERACAO \"Código\" FROM "
                                           "VELDA_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'S' ORDER BY 1"),
                            2, r, pgWordSearch, 1, 1);
    if (r.isNull()) return;
    if (DBEdit_CFOP->CanFocus()) DBEdit_CFOP->SetFocus();
    Campo(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetValue(r);
}

namespace {

// The memo's text with one more line.
QString ComLinha(const QString& texto, const QString& linha) {
    // An empty text gets the line without a leading break, so the observation does not begin with
    // a blank line.
    return texto.isEmpty() ? linha : texto + QStringLiteral("\r\n") + linha;
}

}  // namespace

void TF_Fretes_CTRC_Detalhe::B_InsereObservacaoClick(ui::Component&) {
    const QString texto = DBMemo_Observacao->Text();
    // The limit applies to the text already present: 92 characters still pass, 93 are refused. The
    // length of the standard text is not counted.
    if (texto.length() > 92) {
        Informa(QStringLiteral("Não há espaço suficiente para colar a Observação padrão!!!"));
        return;
    }
    Campo(QStringLiteral("OBSERVACAO"))
        ->SetValue(ComLinha(texto, lista_->Parametro(QStringLiteral("OBSERVACAO_CTRC")).toString()));
}

// Derives the transport temperature from the conservation type of the products on the transported
// note, and adds the matching sentence to the observations.
void TF_Fretes_CTRC_Detalhe::SpeedButton2Click(ui::Component&) {
    Q_ProdutosTransportados.Close();
    Q_ProdutosTransportados.SQL().SetText(QStringLiteral(
        "SELECT DISTINCT TRIM(T.DESCRICAO) DESCRICAO\n"
        "  FROM VELDA_MAT.NOTA_SAIDA N\n"
        "  JOIN VELDA_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
        "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "  JOIN VELDA_VEN.TIPO_CONSERVACAO T ON T.ID_TIPO_CONSERVACAO = P.ID_TIPO_CONSERVACAO\n"
        " WHERE N.NOTA_SAIDA = :NOTA_SAIDA AND TRIM(T.DESCRICAO) IN ('RESFRIADO', 'CONGELADO')\n"
        " ORDER BY 1"));
    Q_ProdutosTransportados.ParamByName(QStringLiteral("NOTA_SAIDA"))
        ->SetValue(Campo(QStringLiteral("NOTA_SAIDA_TRANSPORTADA"))->Value());
    Q_ProdutosTransportados.Open();
    QString condicao;
    // The note is looked up by its number among the outgoing notes, so a match counts only when
    // NOTA_PROPRIA marks the transported note with 1.
    if (!Q_ProdutosTransportados.IsEmpty() && Campo(QStringLiteral("NOTA_PROPRIA"))->AsInteger() == 1) {
        // The rows are sorted by name, so CONGELADO precedes RESFRIADO: a note carrying both kinds
        // gets the -25C to -15C text only.
        const QString primeira = Q_ProdutosTransportados.Fields(0)->AsString();
        if (primeira == QLatin1String("CONGELADO"))
            condicao = QStringLiteral("MANTER CONGELADO DE -25C A -15C ");
        else if (primeira == QLatin1String("RESFRIADO"))
            condicao = QStringLiteral("MANTER RESFRIADO DE 0C A 5C ");
    }
    Q_ProdutosTransportados.Close();
    Campo(QStringLiteral("OBSERVACAO"))->SetValue(ComLinha(DBMemo_Observacao->Text(), condicao));
}
