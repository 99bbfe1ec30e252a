// Item detail of a typed note: the nature of operation (CFOP) and its check against the states, the ICMS
// situation and the rules that enable, disable and clear the tax fields by the item's four situations.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe.h"
#include "sales/notes/standalone/item/U_Nota_Avulsa_Detalhe_Item.h"

namespace {

// Enabled edits take the window colour, disabled ones the inactive-border colour.
void Habilita(ui::Control* c, bool habilita) {
    // The pointer is used at once, so a null control must not be passed in.
    c->SetEnabled(habilita);
    // The cast lets mixed lists go through: whatever is not a DBEdit changes its enabled state and
    // keeps its colour.
    if (dynamic_cast<ui::DBEdit*>(c)) c->SetColor(habilita ? ui::clWindow : ui::clInactiveBorder);
}

// Takes the controls as one braced list, so fields that exist twice, such as DBE_ICMS and
// DBE_ICMS2, get the same state in one call and stay in step.
void Habilita(std::initializer_list<ui::Control*> controles, bool habilita) {
    for (ui::Control* c : controles) Habilita(c, habilita);
}

// Type, reduction type, substitution flag and zero-rate flag of a situation (0 for a missing row).
struct Situacao {
    // verifica_situacao treats 1 as taxed and, for PIS and COFINS under METODO_A, gives 2 and 3 a
    // branch of their own. A 0 from a missing row or a null column falls into the branches that
    // close the fields.
    int tipo = 0;
    int reducao = 0;
    int substituicao = 0;
    // Outweighs tipo where it is tested: an IPI situation with tipo 1 and this flag at 1 has its
    // rate closed and zeroed like an untaxed one.
    int aliquotaZero = 0;
    QVariant descricao;
    bool existe = false;
};

// Shared reader behind the three lookups below. The SQL must take a :codigo parameter and return
// columns named TIPO, REDUCAO, SUBSTITUICAO, ZERO and DESCRICAO; a tax that lacks one of these
// selects a constant 0 in its place.
Situacao LeSituacao(const QString& sql, const QString& codigo) {
    Situacao s;
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(sql);
    Q->ParamByName(QStringLiteral("codigo"))->SetAsString(codigo);
    Q->Open();
    // An empty or unknown code is no error: the caller gets zeros, which the rules read as not
    // taxed, no reduction and no substitution.
    if (Q->IsEmpty()) return s;
    s.existe = true;
    s.tipo = Q->FieldByName(QStringLiteral("TIPO"))->AsInteger();
    s.reducao = Q->FieldByName(QStringLiteral("REDUCAO"))->AsInteger();
    s.substituicao = Q->FieldByName(QStringLiteral("SUBSTITUICAO"))->AsInteger();
    s.aliquotaZero = Q->FieldByName(QStringLiteral("ZERO"))->AsInteger();
    s.descricao = Q->FieldByName(QStringLiteral("DESCRICAO"))->Value();
    return s;
}

// ZERO is fixed at 0 here, so the ICMS rules depend on the tipo, reducao and substituicao values
// alone.
Situacao SituacaoICMS(const QString& codigo) {
    return LeSituacao(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0) TIPO, NVL(CODIGO_TIPO_REDUCAO, 0) REDUCAO,\n"
                                     "       NVL(SUBSTITUICAO_TRIBUTARIA, 0) SUBSTITUICAO, 0 ZERO, DESCRICAO,\n"
                                     "       NVL(DIFERIMENTO, 0) DIFERIMENTO\n"
                                     "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :codigo"),
                      codigo);
}

Situacao SituacaoIPI(const QString& codigo) {
    return LeSituacao(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0) TIPO, 0 REDUCAO, 0 SUBSTITUICAO,\n"
                                     "       NVL(TRIBUTADO_ALIQUOTA_ZERO, 0) ZERO, DESCRICAO\n"
                                     "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :codigo"),
                      codigo);
}

// PIS and COFINS share this table, so verifica_situacao calls it twice, once with each tax's code.
Situacao SituacaoPisCofins(const QString& codigo) {
    return LeSituacao(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0) TIPO, 0 REDUCAO, 0 SUBSTITUICAO,\n"
                                     "       NVL(TRIBUTADO_ALIQUOTA_ZERO, 0) ZERO, DESCRICAO\n"
                                     "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :codigo"),
                      codigo);
}

}  // namespace

// ---- Nature of operation ----

QString TF_Nota_Avulsa_Detalhe_Item::UFEmpresa() {
    return BuscaValorCampo(QStringLiteral("VELDA_FIS.EMPRESA"), QStringLiteral("UF"), QStringLiteral("CODIGO_EMPRESA"),
                           F_Nota_Avulsa->EmpresaSelecionada())
        .toString();
}

// Looks the state up in NOTA_SAIDA by the note's key instead of reading it from the note's open
// dataset. A row without a state yields an empty string, which the CFOP check handles as another
// state: neither the company's nor "EX".
QString TF_Nota_Avulsa_Detalhe_Item::UFDestinatario() {
    return BuscaValorCampo(QStringLiteral("VELDA_MAT.NOTA_SAIDA"), QStringLiteral("UF"), QStringLiteral("SEQUENCIAL_NOTA_SAIDA"),
                           Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value())
        .toString();
}

// The CFOP edit exists once per layout. Focus has to go to the one in use, so callers ask here
// instead of naming DBE_CFOP.
ui::DBEdit* TF_Nota_Avulsa_Detalhe_Item::EditCFOP() {
    return LayoutPrincipal() ? DBE_CFOP : DBE_CFOP2;
}

// Offers outgoing natures (OPERACAO 'S'), the same restriction DBE_CFOPExit applies, and sends the
// chosen code through that method, so a picked code and a typed one meet the same check.
void TF_Nota_Avulsa_Detalhe_Item::SB_CFOPClick() {
    ui::DBEdit* edit = EditCFOP();
    if (edit->CanFocus()) edit->SetFocus();
    const QString uf = UFDestinatario();
    QString tipo;
    // With the check switched off tipo stays empty and the list is not narrowed. With it on, a
    // company in SP lists "DE" for a recipient in SP, "EI" for "EX" and "FE" for RJ; these must
    // stay in line with the tests in DBE_CFOPExit.
    if (detalhe_->valida_cfop == 1) {
        if (UFEmpresa() == uf)
            tipo = QStringLiteral("DE");
        else if (uf == QLatin1String("EX"))
            tipo = QStringLiteral("EI");
        else
            tipo = QStringLiteral("FE");
    }
    QString sql = QStringLiteral("SELECT CODIGO_NATUREZA_OPERACAO \"Código\", UPPER(NOME) \"%1\" FROM VELDA_MAT.NATUREZA_OPERACAO\n"
                                 " WHERE OPERACAO = 'S' AND UPPER(NOME) LIKE :WordSearch")
                      .arg(tipo.isEmpty() ? QStringLiteral("Descrição") : QStringLiteral("Nome"));
    if (!tipo.isEmpty()) sql += QStringLiteral(" AND TIPO_NATUREZA = :tipo");
    sql += QStringLiteral("\n ORDER BY 2");
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL().SetText(sql);
    // Bound only when the :tipo condition was added above, and after SetText, because the
    // parameter belongs to the new text.
    if (!tipo.isEmpty()) F_PesquisaGlobal->Query->ParamByName(QStringLiteral("tipo"))->SetAsString(tipo);
    F_PesquisaGlobal->ResultField = 1;
    // Goes with the :WordSearch placeholder in the SQL, which is not bound here and is left to the
    // search form.
    F_PesquisaGlobal->WordSearch = true;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    // Closing the search without a choice leaves the item untouched and not put into edit.
    if (!codigo.isValid() || codigo.isNull()) return;
    if (!Editando()) Item().Edit();
    Campo("CODIGO_NATUREZA_OPERACAO")->SetValue(codigo);
    // The value was set by code, not typed, so the exit handling is called directly to check it
    // and fill the description.
    DBE_CFOPExit();
}

// Checks the code and copies its description into the item. When the item is not being edited or
// the code is empty there is nothing to check and only the DIFAL page is refreshed.
void TF_Nota_Avulsa_Detalhe_Item::DBE_CFOPExit() {
    if (Editando() && !Campo("CODIGO_NATUREZA_OPERACAO")->AsString().isEmpty()) {
        // The DIFAL page follows the CFOP whatever the check says.
        struct Difal {
            TF_Nota_Avulsa_Detalhe_Item* tela;
            // Runs on leaving the block, both after an accepted code and while the abort of a
            // refused one unwinds. A plain call at the end of the block would be skipped by a
            // refusal.
            ~Difal() {
                // An exception leaving a destructor during unwinding would end the program, so it
                // is stopped here.
                try {
                    tela->HabilitaAbaDIFAL();
                } catch (...) {
                }
            }
        } difal{this};
        auto Q = std::make_unique<data::Query>(&Data_Base());
        Q->SQL().SetText(QStringLiteral("SELECT TIPO_NATUREZA, NOME FROM VELDA_MAT.NATUREZA_OPERACAO\n"
                                        " WHERE CODIGO_NATUREZA_OPERACAO = :codigo AND OPERACAO = 'S'"));
        Q->ParamByName(QStringLiteral("codigo"))->SetAsString(Campo("CODIGO_NATUREZA_OPERACAO")->AsString());
        Q->Open();
        // Reports, returns focus to the edit and leaves by exception. The code after each call
        // relies on that: past the IsEmpty test, for instance, the query is taken to have a row.
        auto recusa = [this](const QString& texto) {
            ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
            ui::DBEdit* edit = EditCFOP();
            if (edit->CanFocus()) edit->SetFocus();
            rtl::Abort();
        };
        if (Q->IsEmpty()) recusa(QStringLiteral("Natureza de Operação inexistente !"));
        if (detalhe_->valida_cfop == 1) {
            const QString tipo = Q->FieldByName(QStringLiteral("TIPO_NATUREZA"))->AsString();
            const QString uf = UFDestinatario();
            // The three tests cover separate demands: same state needs "DE", "EX" needs "EI", all
            // else needs "FE". For a company in SP and a recipient in RJ, a nature of type "DE"
            // passes the first two and is refused by the third.
            const bool mesmoEstado = UFEmpresa() == uf;
            if (mesmoEstado && tipo != QLatin1String("DE"))
                recusa(QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"));
            if (uf == QLatin1String("EX") && tipo != QLatin1String("EI"))
                recusa(QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !"));
            if (!mesmoEstado && uf != QLatin1String("EX") && tipo != QLatin1String("FE"))
                recusa(QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"));
        }
        Campo("DESCRICAO_NATUREZA_OPERACAO")->SetAsString(Q->FieldByName(QStringLiteral("NOME"))->AsString().toUpper());
    } else {
        HabilitaAbaDIFAL();
    }
    // Reached with an accepted code or when no check was due; a refused code has already left by
    // exception and does not get this far.
    if (Campo("CODIGO_NATUREZA_OPERACAO")->AsString() != old_cfop) parametros_pis_cofins_metodo_b();
}

// ---- ICMS situation ----

void TF_Nota_Avulsa_Detalhe_Item::SB_CSTClick() {
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL().SetText(
        QStringLiteral("SELECT CODIGO_SITUACAO_TRIBUTARIA \"Situação Tributária\", DESCRICAO \"Descrição\"\n"
                       "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA ORDER BY 1"));
    F_PesquisaGlobal->ResultField = 1;
    // This SQL has no :WordSearch placeholder, unlike the CFOP search. The search form is shared,
    // so the flag is set each time and not left as the previous search had it.
    F_PesquisaGlobal->WordSearch = false;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    if (!codigo.isValid() || codigo.isNull()) return;
    if (!Editando()) Item().Edit();
    Campo("CODIGO_SITUACAO_TRIBUTARIA")->SetValue(codigo);
    DBE_CSTExit();
}

// Works in a fixed order: read the situation, settle deferral, clear ICMS on transfer notes, apply
// the enabling rules, then do what is needed only when the code has changed. The last part reads
// control states set by verifica_situacao, so it cannot move ahead of it.
void TF_Nota_Avulsa_Detalhe_Item::DBE_CSTExit() {
    if (!Editando()) return;
    const QString cst = Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    // 1.
    auto Q = std::make_unique<data::Query>(&Data_Base());
    // Situacao has no deferral member, so this step reads DIFERIMENTO with a query of its own.
    Q->SQL().SetText(QStringLiteral("SELECT DESCRICAO, NVL(DIFERIMENTO, 0) DIFERIMENTO, NVL(CODIGO_TIPO_TRIBUTACAO, 0) TIPO,\n"
                                    "       NVL(CODIGO_TIPO_REDUCAO, 0) REDUCAO\n"
                                    "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :codigo"));
    Q->ParamByName(QStringLiteral("codigo"))->SetAsString(cst);
    Q->Open();
    // An unknown code clears the old description, and the values below drop to 0, so nothing of
    // the previous situation lingers.
    Campo("DESCRICAO_SITUACAO_TRIBUTARIA")->SetValue(Q->IsEmpty() ? QVariant() : Q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    V_Diferimento = Q->IsEmpty() ? 0 : Q->FieldByName(QStringLiteral("DIFERIMENTO"))->AsInteger();
    V_CodigoTipoTributacao = Q->IsEmpty() ? 0 : Q->FieldByName(QStringLiteral("TIPO"))->AsInteger();
    V_CodigoTipoReducao = Q->IsEmpty() ? 0 : Q->FieldByName(QStringLiteral("REDUCAO"))->AsInteger();
    V_CodigoSituacaoTributaria = cst;
    // 2.
    if (V_Diferimento != 1) {
        Define("ICMS_DIFERIDO", 0);
        Habilita({DBE_ICMS_Diferido, DBE_ICMS_Diferido2}, false);
    } else {
        Habilita({DBE_ICMS_Diferido, DBE_ICMS_Diferido2}, true);
        // Defaults fill only a zero, so a percentage or rate already in the item survives leaving
        // the field again.
        if (Valor("ICMS_DIFERIDO") == 0) Define("ICMS_DIFERIDO", vicmsDiferidoGrupoICMS);
        if (Valor("ICMS") == 0) Define("ICMS", V_aliquota_ICMS);
    }
    // 3.
    if (detalhe_->NFE_transferencia_icms) {
        // Comes after the deferral step on purpose of order: a rate that step has just filled in
        // is zeroed again on a transfer note. It also means verifica_situacao starts from a zero
        // rate when called below.
        Define("ICMS", 0);
        Define("VALOR_ICMS_NFE", 0);
    }
    // 4.
    verifica_situacao(cst, Campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), Campo("SITUACAO_TRIBUTARIA_COFINS")->AsString(),
                      Campo("SITUACAO_TRIBUTARIA_PIS")->AsString());
    // 5.
    if (cst == situacaoTributariaICMSAnterior) return;
    // From here on the code differs from the last one handled. The benefit reduction fills only a
    // zero and only if both reduction edits are enabled, which verifica_situacao has just decided:
    // a taxed situation with reducao 0 has them disabled and gets no reduction.
    if (V_PossuiResolucaoSefaz_33 == 1 && Valor("REDUCAO_BASE_ICMS") == 0 && V_ReducaoBeneficioFiscal > 0 &&
        DBE_Reducao_ICMS->Enabled() && DBE_Reducao_ICMS2->Enabled())
        Define("REDUCAO_BASE_ICMS", V_ReducaoBeneficioFiscal);
    CalculaDesoneracaoBeneficio();
    // Remembered so that leaving the field again with the same code stops before this part and
    // does not overwrite what was typed since.
    situacaoTributariaICMSAnterior = cst;
    V_CSTTributacaoMonofasica = SituacaoMonofasica(cst);
    // The single-phase fields are kept only for a product under a single-phase situation; a change
    // to any other situation wipes them, so no old amounts stay in the item.
    if (!EhProduto() || !V_CSTTributacaoMonofasica) {
        for (const char* c : {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
                              "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"})
            Define(c, 0);
        // This one is reset to 9, not 0, so it stays out of the loop above.
        Define("MOTREDADREM", 9);
        Habilita({DBE_QBCMonoReten, DBE_AdRemICMSReten, DBE_VICMSMonoReten, DBE_QBCMonoRet, DBE_AdRemICMSRet, DBE_VICMSMonoRet},
                 false);
    } else if (Pn_TributacaoMonofasica->Visible()) {
        // Visibility was settled by verifica_situacao. The ad rem data is loaded before the
        // calculation, which therefore runs again here even if verifica_situacao has already run
        // it.
        Define("BASE_ICMS_MANUAL", 0);
        CarregaTributacaoAdRem();
        CalculaICMSMonofasico();
    } else {
        CarregaTributacaoAdRem();
    }
    ExibeTributacaoMonofasica(Pn_TributacaoMonofasica->Visible());
}

// Applies the rules tax by tax. Control states are set in any dataset state, while values change
// only during editing, so it can also be run on an item that is just being shown. All four codes
// are strings and COFINS comes before PIS: swapped arguments would compile unnoticed.
void TF_Nota_Avulsa_Detalhe_Item::verifica_situacao(const QString& icms, const QString& ipi, const QString& cofins,
                                                    const QString& pis) {
    const Situacao I = SituacaoICMS(icms);
    const Situacao P = SituacaoIPI(ipi);
    const Situacao S = SituacaoPisCofins(pis);
    const Situacao C = SituacaoPisCofins(cofins);
    V_CodigoTipoReducao = I.reducao;
    V_CodigoTipoTributacao = I.tipo;
    V_CodigoSituacaoTributaria = icms;
    const bool complementar = v_nota_complementar == 1;
    // Taken once, before any zeroing, so that the ICMS and IVA steps decide alike. With rate 12 on
    // a transfer note an untaxed situation keeps its ICMS values; with rate 0 they are cleared.
    const bool transferenciaComAliquota = detalhe_->NFE_transferencia_icms && Valor("ICMS") > 0;
    const bool editando = Editando();
    auto zera = [&](std::initializer_list<const char*> colunas) {
        // Without this guard, merely showing an item would try to write to a dataset that is not
        // in edit.
        if (!editando) return;
        for (const char* c : colunas) Define(c, 0);
    };
    // 1. ICMS.
    if (I.tipo == 1) {
        // Being taxed is not enough to open the reduction: tipo 1 with reducao 0 opens the rate
        // but closes and zeroes the reduction.
        Habilita({DBE_Reducao_ICMS, DBE_Reducao_ICMS2}, I.reducao != 0);
        if (I.reducao == 0) {
            zera({"REDUCAO_BASE_ICMS"});
            // The remembered values are reset with the field, so later comparisons do not start
            // from a reduction that is gone.
            old_aliquota_desoneracao = 0;
            old_reducao_base_icms = 0;
        }
        Habilita({chkLiberadaBaseICMS, chkLiberadaBaseICMS2, DBE_ICMS, DBE_ICMS2}, true);
        if (complementar) Habilita({DBE_Base_ICMS2, DBE_Valor_ICMS2}, true);
    } else {
        Habilita({DBE_Reducao_ICMS, DBE_Reducao_ICMS2, DBE_ICMS, DBE_ICMS2, DBE_Valor_ICMS2, chkLiberadaBaseICMS,
                  chkLiberadaBaseICMS2},
                 false);
        zera({"BASE_ICMS_MANUAL"});
        // Must follow the call above; on a complementary note the base stays open even when the
        // situation is untaxed.
        if (complementar) Habilita(DBE_Base_ICMS2, true);
        if (!transferenciaComAliquota) {
            zera({"ICMS", "VALOR_ICMS_NFE", "REDUCAO_BASE_ICMS", "ALIQUOTA_ICMS_NFE"});
            old_aliquota_desoneracao = 0;
            old_reducao_base_icms = 0;
        }
    }
    // 2. ICMS ST.
    const std::initializer_list<ui::Control*> st{DBE_Base_ICMS_ST,          DBE_Reducao_ICMS_ST,        DBE_Aliquota_ICMS_ST,
                                                 DBE_Valor_ICMS_ST,         DBLCB_Formato_ST_Retido,    DBE_Base_ICMS_ST_Retido,
                                                 DBE_Reducao_ICMS_ST_Retido, DBE_Aliquota_ICMS_ST_Retido, DBE_Valor_ICMS_ST_Retido};
    if (I.substituicao == 1) {
        Q_ICMSST.Close();
        Q_ICMSST.Open();
        Habilita(st, true);
        // Without a positive ST rate the amounts that go with it, retained ones included, are
        // cleared together.
        if (Valor("ALIQUOTA_ICMS_ST") <= 0)
            zera({"ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST", "BASE_CALCULO_ICMS_ST_RETIDO",
                  "ALIQUOTA_RED_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO"});
        // Fills only a null, so a modality already chosen for ST is kept.
        if (editando && Campo("MODALIDADE_ICMS_ST")->IsNull()) Campo("MODALIDADE_ICMS_ST")->SetValue(Campo("MODALIDADE_ICMS")->Value());
        if (I.tipo == 1) {
            Habilita(DBE_Reducao_ICMS_ST2, I.reducao != 0);
            if (I.reducao == 0) zera({"REDUCAO_BASE_ICMS_ST"});
            Habilita({DBE_Base_ICMS_ST2, DBE_Valor_ICMS_ST2, DBE_Aliquota_ICMS_ST2}, true);
        } else {
            Habilita({DBE_Base_ICMS_ST2, DBE_Valor_ICMS_ST2, DBE_Aliquota_ICMS_ST2, DBE_Reducao_ICMS_ST2}, false);
            zera({"ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST"});
        }
    } else {
        // With no substitution both sets of ST edits are closed and the ST base, rate, reduction
        // and value are zeroed.
        Habilita(st, false);
        Habilita({DBE_Base_ICMS_ST2, DBE_Valor_ICMS_ST2, DBE_Aliquota_ICMS_ST2, DBE_Reducao_ICMS_ST2}, false);
        zera({"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST"});
    }
    // 3. IPI.
    if (P.tipo != 1 || P.aliquotaZero == 1) {
        Habilita({DBE_IPI, DBE_IPI2, DBE_IPI_Valor, DBE_Valor_IPI2}, false);
        if (complementar) Habilita(DBE_Base_IPI2, true);
        zera({"IPI", "IPI_VALOR", "VALOR_IPI_NFE", "ALIQUOTA_IPI_NFE"});
        // The IPI has just been zeroed, so the item is worked out again; complementary notes are
        // left out.
        if (editando && v_nota_complementar == 0) Recalcula();
    } else {
        Habilita({DBE_IPI, DBE_IPI_Valor, DBE_IPI2}, true);
        if (complementar) Habilita({DBE_Base_IPI2, DBE_Valor_IPI2}, true);
    }
    // 4-6. PIS and COFINS.
    if (metodo_pis_cofins == QLatin1String("METODO_A")) {
        // The situations are typed under this method: the screen serves every item of its note screen,
        // so lookups another method disabled at an earlier showing are given back here.
        Habilita({SB_CST_PIS, DBE_CST_PIS, SB_CST_PIS2, DBE_CST_PIS2, SB_CST_COFINS2, DBE_CST_COFINS2}, true);
        // COFINS starts from its own type, but the last PIS branch below replaces it with the PIS
        // type.
        int tipoCofins = C.tipo;
        if (S.tipo == 1 && S.aliquotaZero == 0) {
            Habilita({DBE_Aliquota_PIS, DBE_Aliquota_PIS2, chkLiberadaBasePIS, chkLiberadaBasePIS2}, true);
        } else if (S.tipo == 2 || S.tipo == 3) {
            // Types 2 and 3 lose rate and value but keep their calculation base; the branch after
            // this one clears the base as well.
            Habilita({DBE_Aliquota_PIS, DBE_Aliquota_PIS2, chkLiberadaBasePIS, chkLiberadaBasePIS2}, false);
            zera({"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE"});
        } else {
            Habilita({DBE_Aliquota_PIS, DBE_Aliquota_PIS2, chkLiberadaBasePIS, chkLiberadaBasePIS2}, false);
            zera({"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "BASE_CALCULO_PIS"});
            // PIS decides for COFINS here. If the PIS code has no row, S.tipo is 0, so a COFINS
            // situation of type 1 is still handled as 0: its fields are closed and its rate, value
            // and base zeroed.
            tipoCofins = S.tipo;
        }
        if (tipoCofins == 1 && C.aliquotaZero == 0) {
            Habilita({DBE_Aliquota_COFINS, DBE_Aliquota_COFINS2, chkLiberadaBaseCofins, chkLiberadaBaseCofins2}, true);
        } else if (tipoCofins == 2 || tipoCofins == 3) {
            Habilita({DBE_Aliquota_COFINS, DBE_Aliquota_COFINS2, chkLiberadaBaseCofins, chkLiberadaBaseCofins2}, false);
            zera({"ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"});
        } else {
            Habilita({DBE_Aliquota_COFINS, DBE_Aliquota_COFINS2, chkLiberadaBaseCofins, chkLiberadaBaseCofins2}, false);
            zera({"ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", "BASE_CALCULO_COFINS"});
        }
    } else if (complementar) {
        Habilita({SB_CST_PIS2, SB_CST_COFINS2, DBE_CST_PIS2, DBE_CST_COFINS2, DBE_Base_PIS2, DBE_Base_COFINS2}, true);
        const bool tributado = S.tipo == 1 && S.aliquotaZero == 0;
        Habilita({chkLiberadaBasePIS2, chkLiberadaBaseCofins, chkLiberadaBaseCofins2}, tributado);
        Habilita({DBE_Aliquota_PIS2, DBE_Valor_PIS2, chkLiberadaBasePIS}, S.aliquotaZero != 1);
        Habilita({DBE_Aliquota_COFINS2, DBE_Valor_COFINS2}, C.aliquotaZero != 1);
    } else {
        // The method fills the situations and rates: none of them is typed.
        Habilita({SB_CST_PIS, DBE_CST_PIS, SB_CST_PIS2, DBE_CST_PIS2, SB_CST_COFINS2, DBE_CST_COFINS2, DBE_Aliquota_PIS,
                  DBE_Aliquota_COFINS, DBE_Aliquota_PIS2, DBE_Aliquota_COFINS2},
                 false);
        // The PIS situation alone sets the base check boxes of both taxes in this branch; the
        // COFINS one is not consulted.
        const bool tributado = S.tipo == 1 && S.aliquotaZero == 0;
        Habilita({chkLiberadaBasePIS, chkLiberadaBaseCofins, chkLiberadaBasePIS2, chkLiberadaBaseCofins2}, tributado);
    }
    // 7. IVA.
    if (I.tipo == 1) {
        Habilita(DBE_IVA, true);
        if (complementar) Habilita({DBE_Base_IVA, DBE_Valor_IVA}, true);
    } else {
        Habilita({DBE_IVA, DBE_Valor_IVA}, false);
        if (complementar) Habilita(DBE_Base_IVA, true);
        // Uses the flag read at the start, since the rate itself may have been zeroed by the ICMS
        // step.
        if (!transferenciaComAliquota) zera({"ICMS", "VALOR_ICMS_NFE", "ALIQUOTA_ICMS_NFE"});
    }
    // 8. A transfer note under 090 types its own ICMS.
    if (icms == QLatin1String("090") && detalhe_->NFE_transferencia_icms) {
        // Has to come after the ICMS and IVA steps, because it reopens edits that an untaxed
        // situation closed there.
        Habilita({DBE_Base_ICMS, DBE_ICMS, DBE_Valor_ICMS, chkLiberadaBaseICMS}, true);
        chkLiberadaBaseClick(chkLiberadaBaseICMS);
    }
    // 9.
    V_CSTTributacaoMonofasica = SituacaoMonofasica(icms);
    if (EhProduto() && V_CSTTributacaoMonofasica) {
        // An item without a product hides the panel without the product lookup being made, as the
        // first test already fails.
        const bool mostra = !Campo("SEQUENCIAL_PRODUTO")->AsString().isEmpty() &&
                            TributacaoMonofasicaProduto(QStringLiteral("P"), Valor("SEQUENCIAL_PRODUTO")) == 1;
        Pn_TributacaoMonofasica->SetVisible(mostra);
        if (mostra && editando) CalculaICMSMonofasico();
    }
}

// Sets the edits for one single-phase case, chosen by final. Any other situation reopens DBE_ICMS,
// closes the six single-phase edits and stops there.
void TF_Nota_Avulsa_Detalhe_Item::HabilitaCamposMonofasicos(int final) {
    const std::initializer_list<ui::Control*> monofasicos{DBE_QBCMonoReten, DBE_AdRemICMSReten, DBE_VICMSMonoReten,
                                                          DBE_QBCMonoRet,   DBE_AdRemICMSRet,   DBE_VICMSMonoRet};
    // Differs from Habilita in that it colours whatever control it gets and uses clMenu for the
    // disabled state.
    auto marca = [](ui::Control* c, bool habilita) {
        c->SetEnabled(habilita);
        c->SetColor(habilita ? ui::clWindow : ui::clMenu);
    };
    if (!CSTMonofasico(Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString())) {
        marca(DBE_ICMS, true);
        for (ui::Control* c : monofasicos) marca(c, false);
        return;
    }
    DBT_CST->SetWidth(238);
    marca(DBE_Reducao_ICMS, false);
    marca(DBE_ICMS_Diferido, final == 53);
    marca(DBE_Aliquota_Desoneracao, false);
    marca(DBE_Valor_Desoneracao, false);
    if (final == 61) marca(DBE_ICMS, false);
    // Closes all six first, so at most one is open afterwards: 15 opens DBE_AdRemICMSReten, 61
    // opens DBE_AdRemICMSRet, and another value such as 53 leaves them all closed.
    for (ui::Control* c : monofasicos) marca(c, false);
    if (final == 15) marca(DBE_AdRemICMSReten, true);
    if (final == 61) marca(DBE_AdRemICMSRet, true);
}
