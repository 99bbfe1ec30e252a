// TF_Nota_Entrada_Detalhe_Novo: what closing and reopening a note check and write: the validation that
// classifies the note by its divergences, the finished inventories and the closed tax assessments that
// forbid touching a note of their period; the close and reopen operation and the reclassification hook of
// the note's save.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "edoc/factory/U_RetornoManager.h"
#include "integrations/webhooks/Webhooks.API.Reclassificacao.h"
#include "incoming/register/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/edocs/TspdCTe.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/ExtCtrls.h"

namespace {

// Hands out the register screen's own dataset, not a copy, so a value set here through Campo and
// one set through the local nota of b_conferir_notaClick land in the same current record. It
// dereferences F_Nota_Entrada_Novo, so the register form must exist before these helpers run.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

// Looks the field up by name on the current record at each call, so what it returns follows the
// dataset: after a save or a move of the cursor, the same call reads the new value.
data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

void Erro(const QString& texto) {
    ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
}

// Expects SQL with a :nota parameter and a number in its first column. It reads that column
// without testing for an empty result, which holds for the COUNT(*) queries given to it, since
// they return one row even when nothing matches.
int Conta(const QString& sql, const QVariant& nota) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("nota"))->SetValue(nota);
    q.Open();
    return q.Fields(0)->AsInteger();
}

}  // namespace

// Runs while fechandoNota is set, which b_conferir_notaClick does around its call; otherwise it
// returns having touched nothing. Validates the note in the database, counts the divergences still
// open and sets the situation from the gravest: with one "O" the note becomes D, with none and two
// "A" it becomes V, with none of either F. The fields are just set here; the caller's Grava saves
// them.
void TF_Nota_Entrada_Detalhe_Novo::Verifica_Divergencia() {
    if (!fechandoNota) return;
    const QVariant nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    // Both blocks are executed at once, each committed as it runs: a failed save of the note keeps them, and
    // the divergence list below never waits while the close holds the installation's write lock.
    for (const char* bloco : {
             "BEGIN\n"
             "  VELDA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(:SEQUENCIAL_NOTA);\n"
             "END;",
             "BEGIN\n"
             "  VELDA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
             "  VELDA_FIN.PKG_TITULO_PAGAR.CONCATENA_ITENS_OBS_TITULO(:SEQUENCIAL_NOTA);\n"
             "  VELDA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
             "END;",
         }) {
        // The note's number was read before the loop, so both blocks work on the same note
        // whatever happens to the dataset. VALIDAR_NOTA has to run before the counts below, which
        // read the divergence table as it leaves it.
        data::Query q(&Data_Base());
        q.SQL().SetText(QString::fromLatin1(bloco));
        q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetValue(nota);
        q.ExecSQL();
        Data_Base().CommitAtOnce();
    }
    // A divergence counts as open unless its SITUACAO is 'R'. The NVL matters: a null compared
    // with 'R' is neither true nor false in SQL, and without it such rows would drop out of the
    // count. The %1 is filled with the letters written in this method, not with input.
    auto abertas = [&](const char* tipo) {
        return Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA\n"
                                    " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND TIPO = '%1' AND NVL(SITUACAO, ' ') <> 'R'")
                         .arg(QLatin1String(tipo)),
                     nota);
    };
    // Both kinds are counted, but "O" outranks "A" in the choice below: one "O" and three "A" give
    // D, not V.
    const int obrigatorias = abertas("O");
    bool advertencia = abertas("A") > 0;
    if (Campo("IMPORTADA")->AsInteger() == 1) {
        // A failed cost update leaves the note to be looked at, not refused.
        try {
            atualizaDadosCustoMedioUnitario();
        } catch (...) {
            advertencia = true;
        }
    }
    // Fields can be set only in edit or insert state. An insert in progress is kept as it is,
    // because calling Edit is skipped for it too.
    if (Nota().State() != data::dsEdit && Nota().State() != data::dsInsert) Nota().Edit();
    if (obrigatorias > 0) {
        Campo("SITUACAO")->SetAsString(QStringLiteral("D"));
        Campo("DESCRICAO_SITUACAO")->SetAsString(QStringLiteral("DIVERGÊNCIAS"));
    } else if (advertencia) {
        Campo("SITUACAO")->SetAsString(QStringLiteral("V"));
        Campo("DESCRICAO_SITUACAO")->SetAsString(QStringLiteral("ADVERTÊNCIAS"));
    } else {
        Campo("SITUACAO")->SetAsString(QStringLiteral("F"));
        Campo("DESCRICAO_SITUACAO")->SetAsString(QStringLiteral("FECHADA"));
        // Arms the reclassification hook. A close that ends in D or V leaves the "N" set at the
        // start of b_conferir_notaClick, so nothing is sent for it.
        EnviaWebHooks = QStringLiteral("S");
    }
    // The test is for a valid variant, not for a nonzero amount: an answer of 0 is still an answer
    // and is written as 0, while an invalid variant means nobody asked beforehand and
    // CalculaRessarcimento does the work.
    if (V_Ressarcimento_Automatico != QLatin1String("N")) {
        // Asked by the close before its first write; the value the answer gave is written here.
        if (ressarcimentoDoFechamento.isValid()) {
            if (Nota().State() != data::dsEdit && Nota().State() != data::dsInsert) Nota().Edit();
            Campo("VALOR_RESSARCIMENTO")->SetAsFloat(ressarcimentoDoFechamento.toDouble());
        } else {
            CalculaRessarcimento();
        }
    }
    if (obrigatorias > 0 || advertencia) {
        // For a note that has just been imported the finding is left in encontrouDivergencia and
        // no modal list opens, so an import is not held up waiting for a user.
        if (NotaRecemImportada) {
            encontrouDivergencia = true;
        } else {
            F_Consulta_Divergencia_Detalhe_Novo->AbreDivergencias(nota);
            F_Consulta_Divergencia_Detalhe_Novo->ShowModal();
        }
    }
    // The write-off menu item follows the new situation: V enables it, D and F disable it, since
    // obligatory divergences cannot be written off from here.
    BaixarDivergncias1->SetEnabled(Campo("SITUACAO")->AsString() == QLatin1String("V"));
    ReabrirDivergncias1->SetEnabled(false);
}

// Returns true, after telling the user, when a finished inventory forbids the operation; the
// caller then has to abort. The text of operacao does two jobs: it picks the date rule and is
// printed in the message. A value other than "Fechar" or "Reabrir" returns false without a query.
bool TF_Nota_Entrada_Detalhe_Novo::VerificaInventarioFinalizado(const QString& operacao) {
    QString data;
    // Reopening is stricter than closing around the inventory's own day. With a stock base date of
    // the 10th at 14:00 and an entry on the 10th at 00:00, closing compares the 10th with the
    // truncated 10th and passes, while reopening compares 00:00 with 14:00 and is refused. An
    // entry on the 9th is refused by both. Without the base date, reopening also refuses a note
    // entered on its creation day and created before the count ended.
    if (operacao == QLatin1String("Fechar"))
        data = QStringLiteral(
            "((NVL(P.UTILIZA_DATA_BASE_INVENTARIO, 0) = 1 AND NE.DATA_ENTRADA < TRUNC(I.DATA_BASE_ESTOQUE))\n"
            "  OR (NVL(P.UTILIZA_DATA_BASE_INVENTARIO, 0) = 0 AND NE.DATA_ENTRADA < TRUNC(I.DATA_FIM_CONTAGEM)))");
    else if (operacao == QLatin1String("Reabrir"))
        data = QStringLiteral(
            "((NVL(P.UTILIZA_DATA_BASE_INVENTARIO, 0) = 1 AND NE.DATA_ENTRADA <= I.DATA_BASE_ESTOQUE)\n"
            "  OR (NVL(P.UTILIZA_DATA_BASE_INVENTARIO, 0) = 0 AND NE.DATA_ENTRADA < TRUNC(I.DATA_FIM_CONTAGEM))\n"
            "  OR (NVL(P.UTILIZA_DATA_BASE_INVENTARIO, 0) = 0 AND NE.DATA_ENTRADA = TRUNC(NE.DATA_CRIACAO)\n"
            "      AND NE.DATA_CRIACAO <= I.DATA_FIM_CONTAGEM))");
    else
        return false;
    // An inventory counts when it has situation 2, belongs to a warehouse of the note's company
    // and contains a product of one of the note's items. PARAMETROS is joined with LEFT JOIN so
    // that a company without a row there still gets the check, its flag read as 0. The
    // concatenated date rule is one of the two constants above.
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT DISTINCT I.ID_INVENTARIO\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA NE\n"
        "  JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_NOTA_ENT = NE.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
        "  JOIN VELDA_MAT.ITEM_ENTRADA IE ON IE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA\n"
        "  JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IE.CODIGO_MATERIAL\n"
        "  JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = M.SEQUENCIAL_PRODUTO\n"
        "  JOIN VELDA_PCP.INVENTARIO_PRODUTO IP ON IP.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO\n"
        "  JOIN VELDA_PCP.INVENTARIO I ON I.ID_INVENTARIO = IP.ID_INVENTARIO\n"
        "  JOIN VELDA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO\n"
        "  LEFT JOIN VELDA_PCP.PARAMETROS P ON P.CODIGO_EMPRESA = NE.CODIGO_EMPRESA\n"
        " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :nota AND I.SITUACAO = 2 AND A.CODIGO_EMPRESA = NE.CODIGO_EMPRESA\n"
        "   AND C.ATUALIZA_ESTOQUE_ENTRADA = 'N'\n"
        "   AND ") + data + QStringLiteral("\n"
        " ORDER BY I.ID_INVENTARIO"));
    q.ParamByName(QStringLiteral("nota"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q.Open();
    // Several inventories may match; the message names the first row, which the ORDER BY makes the
    // one with the lowest ID.
    if (q.IsEmpty()) return false;
    Erro(QStringLiteral("Atenção! Não é possível ") + operacao + QStringLiteral(" a Nota pois existe o Inventário ") +
         q.Fields(0)->AsString() + QStringLiteral(" finalizado com data posterior a data de Entrada da Nota."));
    return true;
}

// Returns true, after telling the user, when the note's entry date falls in a closed ICMS/IPI or
// PIS/COFINS assessment that includes one of its items. b_conferir_notaClick asks this for a
// reopening and aborts on true.
bool TF_Nota_Entrada_Detalhe_Novo::ApuracaoFechada() {
    const QVariant nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    // Both assessments have the same shape, so the table and the view are the only things that
    // change. An assessment counts when it has a closing date, its period contains the entry date
    // with both ends included, and its view holds at least one item of the note; a note without
    // items in the view is not held by it.
    auto fechadas = [&](const char* apuracao, const char* visao) {
        return Conta(QStringLiteral(
                         "SELECT COUNT(*) FROM VELDA_FIS.%1 A\n"
                         "  JOIN VELDA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = :nota\n"
                         " WHERE A.CODIGO_EMPRESA = NE.CODIGO_EMPRESA AND A.DATA_FECHAMENTO IS NOT NULL\n"
                         "   AND NE.DATA_ENTRADA BETWEEN A.DATA_INICIAL AND A.DATA_FINAL\n"
                         "   AND EXISTS (SELECT 1 FROM VELDA_FIS.%2 V\n"
                         "                 JOIN VELDA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_ITEM_ENTRADA = V.ID_ITEM_NOTA\n"
                         "                WHERE I.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA)")
                         .arg(QLatin1String(apuracao), QLatin1String(visao)),
                     nota);
    };
    // Both are queried before anything is shown, so a note held by the two gets one message naming
    // both instead of a second refusal after the first assessment is reopened.
    const bool icms = fechadas("APURACAO_ICMS", "V_NOTA_ENTRADA_ICMS") > 0;
    const bool pisCofins = fechadas("APURACAO_PIS_COFINS", "V_NOTA_ENTRADA_PIS_COFINS") > 0;
    if (icms && pisCofins)
        Erro(QStringLiteral("Não é possível reabrir a nota porque as Apurações ICMS/IPI e PIS/COFINS deste período já "
                            "estão fechadas. Por favor, reabra as apurações para prosseguir com a reabertura da Nota!"));
    else if (icms)
        Erro(QStringLiteral("Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está fechada. "
                            "Por favor, reabra a apuração para prosseguir com a reabertura da Nota!"));
    else if (pisCofins)
        Erro(QStringLiteral("Não é possível reabrir a nota porque a Apuração PIS/COFINS deste período já está fechada. "
                            "Por favor, reabra a apuração para prosseguir com a reabertura da Nota!"));
    return icms || pisCofins;
}

// ---- Closing and reopening ------------------------------------------------------------------------------

namespace {

QVariant Primeiro(const QString& sql, const std::vector<std::pair<const char*, QVariant>>& parametros) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(QLatin1String(nome))->SetValue(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

// Does not commit. The caller decides: the steps of the close call CommitAtOnce after it, while
// those of the reopening leave the write pending for the note's save or for the rollback.
void Executa(const QString& sql, const std::vector<std::pair<const char*, QVariant>>& parametros) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(QLatin1String(nome))->SetValue(valor);
    q.ExecSQL();
}

// The exception's text is taken as UTF-8; read as Latin-1 the accents of the messages would come
// out broken.
QString Texto(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// Codes the tax authority gives for a document that is definitely not authorised: the cancelled ones
// (situation letter "C") and the denials.
bool RespostaDefinitiva(int codigo, const QString& letra) {
    // An authorised answer is not recognised here; the caller tests the letter "A" beside this
    // call. A code that fails both tests is treated as no decision, and the close is refused
    // without storing anything.
    return letra == QLatin1String("C") || letra == QLatin1String("G") || codigo == 110 || codigo == 301 ||
           codigo == 302 || codigo == 2;
}

// The return lots of the note's return occurrence reports under key 80; true when there is any.
bool ColetaLotesDevolucao(const QVariant& nota) {
    // The key is emptied first, since the updates that follow take every number found under key
    // 80: a lot left there from an earlier note would be stamped along with this one's.
    LimpaClausulaIn(80);
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT DISTINCT L.ID_LOTE_DEVOLUCAO\n"
        "  FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
        "  JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO\n"
        "  JOIN VELDA_VEN.LOTE_DEVOLUCAO L ON L.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV\n"
        " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :nota"));
    q.ParamByName(QStringLiteral("nota"))->SetValue(nota);
    q.Open();
    bool algum = false;
    // The result tells the caller whether an update is worth running; with no lot the key stays
    // empty.
    for (q.First(); !q.Eof(); q.Next()) {
        InsereClausulaIn(80, q.Fields(0)->AsFloat());
        algum = true;
    }
    return algum;
}

}  // namespace

// Whatever is neither "A" nor "C" comes out as DENEGADA, an unknown or empty letter included. It
// therefore suits only an answer already known to be definite, which is how
// VerificaSituacaoChaveFechamento uses it.
QString TF_Nota_Entrada_Detalhe_Novo::DescricaoSituacaoSefaz(const QString& situacao) {
    if (situacao == QLatin1String("A")) return QStringLiteral("AUTORIZADA");
    if (situacao == QLatin1String("C")) return QStringLiteral("CANCELADA");
    return QStringLiteral("DENEGADA");
}

// Decides whether the note's access key lets it be closed, in two stages: the key must be
// authorised, by the stored situation or by a new consult, and an NFE must then have its
// confirmation registered. It returns when the close may go on and leaves by an exception or an
// abort otherwise. What it writes is committed on the spot, so it outlives a close that fails
// later.
void TF_Nota_Entrada_Detalhe_Novo::VerificaSituacaoChaveFechamento() {
    const QString chave = Campo("CHAVE_ACESSO_NFE")->AsString();
    const QString especie = Campo("ESPECIE")->AsString().toUpper();
    // The check applies when the setting is 1, the note has a key and its kind is NFE or CTE.
    // Other notes close without it.
    if (LeConfiguracao(QStringLiteral("valida_situacao_ne_fechamento")).toInt() != 1 || chave.isEmpty() ||
        (especie != QLatin1String("NFE") && especie != QLatin1String("CTE")))
        return;
    const QString numero = Campo("NOTA_ENTRADA")->AsString();
    const QString prefixo = QStringLiteral("Nota de Entrada ") + numero + QStringLiteral(", Chave de Acesso ") + chave;
    data::Query qryConsultaSituacaoChave(&Data_Base(), "qryConsultaSituacaoChave");
    qryConsultaSituacaoChave.SQL().SetText(QStringLiteral(
        "SELECT ID_MDECONSULTARETORNO, SITUACAO_NFE FROM VELDA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = :chave"));
    qryConsultaSituacaoChave.ParamByName(QStringLiteral("chave"))->SetAsString(chave);
    qryConsultaSituacaoChave.Open();
    // Without a stored return there is no situation to start from, so the close is refused before
    // the tax authority is consulted.
    if (qryConsultaSituacaoChave.IsEmpty()) {
        Erro(prefixo + QStringLiteral(" não pode ser fechada, pois trata-se de uma chave importada e encontra-se sem "
                                      "registro na tabela de retorno do processo DFe!"));
        rtl::Abort();
    }
    const QVariant idRetorno = qryConsultaSituacaoChave.FieldByName(QStringLiteral("ID_MDECONSULTARETORNO"))->Value();
    QString situacao = qryConsultaSituacaoChave.FieldByName(QStringLiteral("SITUACAO_NFE"))->AsString();
    const int empresa = Campo("CODIGO_EMPRESA")->AsInteger();
    QString cnpj;
    // Locate moves the cursor of the register's company dataset to the note's company. If the
    // company is not found there, cnpj stays empty.
    if (F_Nota_Entrada_Novo) {
        data::Query& e = F_Nota_Entrada_Novo->Q_Empresa;
        if (!e.Active()) e.Open();
        if (e.Locate(QStringLiteral("codigo_empresa"), empresa)) cnpj = e.FieldByName(QStringLiteral("cnpj"))->AsString();
    }
    // A reply whose answer is not definite (a consult to repeat) refuses the close and writes nothing.
    bool definitiva = true;
    // A stored AUTORIZADA is asked again, because a document can be cancelled after it was stored.
    // Another stored situation is taken as it is and refused below, and a note just imported
    // relies on the stored value.
    if (situacao == QLatin1String("AUTORIZADA") && !NotaRecemImportada &&
        (especie == QLatin1String("NFE") || especie == QLatin1String("CTE"))) {
        TRetornoManager retorno;
        // No reply at all is a failure of the consult, never an answer.
        try {
            if (especie == QLatin1String("NFE")) {
                std::unique_ptr<edocs::TspdNFe> nfe(CriaComponenteNFe(empresa));
                // The first two digits of an access key are the code of the issuer's state, which
                // the consult wants separately.
                const QString resposta = nfe->ConsultarDistribuicaoDFeChave(chave.left(2), cnpj, chave);
                LeSituacaoNFeDistribuicao(resposta, retorno);
                // Reply 138 brings the document zipped inside it. It is unpacked and read into the
                // same retorno, so the code judged further down is the one of the inner document
                // and no longer 138.
                if (retorno.situacao == QLatin1String("138")) {
                    const QString xml = nfe->DescompactarXMLZip(ExtraiDocZipDistDFe(resposta));
                    LeSituacaoNFeDistribuicao(xml, retorno);
                }
            } else {
                std::unique_ptr<edocs::TspdCTe> cte(CriaComponenteCTe(empresa));
                const QString resposta = cte->ConsultarCT(chave);
                LeSituacaoNFeDistribuicao(resposta, retorno);
                if (retorno.situacao == QLatin1String("138"))
                    LeSituacaoNFeDistribuicao(cte->DescompactarXMLZip(ExtraiDocZipDistDFe(resposta)), retorno);
            }
        } catch (const rtl::EAbort&) {
            // Must stand before the general handler: an abort is meant to end the operation
            // silently, and wrapped in the text below it would show up as an error.
            throw;
        } catch (const std::exception& e) {
            throw rtl::Exception(QStringLiteral("Falha ao consultar a situação da chave ") + chave +
                                 QStringLiteral(" na SEFAZ: ") + Texto(e));
        }
        QString codigo = retorno.situacao;
        // The replacement is made before the letter is looked up, so 653 is judged by the letter
        // of code 3 and the test for a definite answer sees 3 as well.
        if (codigo == QLatin1String("653")) codigo = QStringLiteral("3");
        const QString letra = SituacaoPorCodigoRetorno(codigo.toInt()).toUpper();
        // For example, code 110 with a letter other than "A" or "C" is definite and becomes
        // DENEGADA. A code with no definite letter and outside the list leaves situacao with the
        // reply's own description, which the refusal then shows.
        definitiva = letra == QLatin1String("A") || RespostaDefinitiva(codigo.toInt(), letra);
        situacao = definitiva ? DescricaoSituacaoSefaz(letra) : retorno.descricaoSituacao;
    }
    if (!situacao.contains(QLatin1String("AUTORIZADA")) && situacao != QLatin1String("A")) {
        const QString texto = prefixo + QStringLiteral(" não pode ser fechada, pois encontra-se com a situação na sefaz de: ") +
                              situacao + QStringLiteral("!");
        // Storing the definite refusal changes the next attempt: the stored value is no longer
        // AUTORIZADA, so the close is refused at once without another consult. The commit comes
        // before the abort or exception below, which would otherwise leave the update pending.
        if (definitiva) {
            Executa(QStringLiteral("UPDATE VELDA_FIS.MDE_CONSULTARETORNO SET SITUACAO_NFE = 'CANCELADA'\n"
                                   " WHERE ID_MDECONSULTARETORNO = :id"),
                    {{"id", idRetorno}});
            Data_Base().CommitAtOnce();
        }
        // During an import the reason travels in the exception, for the importing code to handle,
        // instead of stopping on a dialog.
        if (NotaRecemImportada) throw rtl::Exception(texto);
        Erro(texto);
        rtl::Abort();
    }
    // From here on the subject is the recipient's confirmation, which is sent for an NFE alone and
    // not during an import.
    if (NotaRecemImportada || !situacao.startsWith(QLatin1String("AUTORIZADA")) || especie != QLatin1String("NFE"))
        return;
    // A confirmation already in the history is not sent again. The insert at the end of this
    // method is what makes this test succeed on the next close of the same note.
    if (Primeiro(QStringLiteral("SELECT COUNT(*) FROM VELDA_NFE.HISTORICO_MANIFESTO\n"
                                " WHERE EVENTO = 1 AND CHAVE_ACESSO = :chave"),
                 {{"chave", chave}})
            .toInt() > 0)
        return;
    // The event's time comes from the database session, not from the workstation's clock, and is
    // put together as the day, a "T" and the time to the second, without a zone offset.
    const QString hora = Primeiro(QStringLiteral("SELECT TO_CHAR(CURRENT_DATE, 'RRRR-MM-DD') || 'T' || "
                                                 "TO_CHAR(CURRENT_DATE, 'HH24:MI:SS') FROM DUAL"),
                                  {})
                             .toString();
    QString resposta;
    TRetornoManager retorno;
    try {
        std::unique_ptr<edocs::TspdNFe> nfe(CriaComponenteNFe(empresa));
        resposta = nfe->EnviarManifestacaoDestinatario(1, chave, cnpj, QStringLiteral("Confirmação"), hora, 1,
                                                       QString(), QStringLiteral("91"));
        LeRetornoConsultaSituacao(resposta, retorno);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // No reply: the confirmation was not registered; the reason is the failure's.
        retorno.situacao.clear();
        retorno.descricaoSituacao = Texto(e);
    }
    // Only 135 counts as registered. After a failed call the code was cleared, so it lands here
    // too and the message carries the exception's text as the reason.
    if (retorno.situacao != QLatin1String("135")) {
        Erro(prefixo + QStringLiteral(" não pode ser manifestada pelo seguinte motivo: ") + retorno.descricaoSituacao +
             QStringLiteral("!"));
        rtl::Abort();
    }
    // Recorded only after the service accepted the event, with the raw reply kept beside it. The
    // commit is immediate because the event cannot be taken back by a rollback: if a later step of
    // the close failed and this row went with it, the confirmation would be sent a second time.
    Executa(QStringLiteral("BEGIN\n"
                           "  INSERT INTO VELDA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, DATA_EVENTO,\n"
                           "         EVENTO, JUSTIFICATIVA, USUARIO, WEBSERVICE_RETORNO)\n"
                           "  VALUES (VELDA_NFE.SQ_HISTORICO_MANIFESTO.NEXTVAL, :chave, SYSDATE, '1', NULL, USER, :retorno);\n"
                           "END;"),
            {{"chave", chave}, {"retorno", resposta}});
    Data_Base().CommitAtOnce();
}

// Stops the close of a return whose weight loss is controlled when the physical reception still
// shows a difference of 1 or more. It returns quietly in the cases it does not cover, aborts on a
// difference and, in an import, sets encontrouDivergencia instead.
void TF_Nota_Entrada_Detalhe_Novo::VerificaDiferencaRecepcao(const QVariant& nota) {
    if (!GroupBox6->Visible()) return;
    const QVariant empresa = Campo("CODIGO_EMPRESA")->Value();
    // Closed and opened again so that the screen's parameters are those of this note's company and
    // not of the one shown before.
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(empresa);
    Q_Parametros.Open();
    data::Query bo(&Data_Base());
    bo.SQL().SetText(QStringLiteral(
        "SELECT NVL(B.GERA_RECEPCAO_FISICA, 0) GERA_RECEPCAO_FISICA, NVL(M.QUEBRA_PESO, 0) QUEBRA_PESO\n"
        "  FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
        "  JOIN VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA M ON M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = B.CODIGO_MOTIVO_DEVOLUCAO_VENDA\n"
        " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :nota"));
    bo.ParamByName(QStringLiteral("nota"))->SetValue(nota);
    bo.Open();
    if (bo.IsEmpty()) return;
    const double limite =
        Primeiro(QStringLiteral("SELECT NVL(LIMITE_QUEBRA_PESO, 0) FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"),
                 {{"empresa", empresa}})
            .toDouble();
    // The three conditions must hold together: no physical reception generated, a return reason
    // that is a weight loss, and a limit above 0. With flags 0 and 1 and a limit of 5 the
    // differences are counted; with a limit of 0, or no parameter row, the check ends here.
    if (bo.FieldByName(QStringLiteral("GERA_RECEPCAO_FISICA"))->AsInteger() != 0 ||
        bo.FieldByName(QStringLiteral("QUEBRA_PESO"))->AsInteger() != 1 || limite <= 0)
        return;
    const int diferencas =
        Primeiro(QStringLiteral("SELECT COUNT(*) FROM TABLE(VELDA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(:nota))\n"
                                " WHERE DIFERENCA_AJUSTE_MANUAL >= 1"),
                 {{"nota", nota}})
            .toInt();
    if (diferencas == 0) return;
    if (NotaRecemImportada) {
        encontrouDivergencia = true;
        return;
    }
    Erro(QStringLiteral("Existe divergência, por favor verificar na aba conferência, detalhes da recepção física "
                        "(Diferença)!"));
    rtl::Abort();
}

// Returns true, after telling the user, when the financial approval of the note's titles forbids
// the reopening. It gathers the titles under key 10, looks whether one is already approved, and
// lets the company's parameters decide whether that matters.
bool TF_Nota_Entrada_Detalhe_Novo::TitulosAprovados() {
    if (LeConfiguracao(QStringLiteral("aprovacao_pagamento")).toInt() != 1) return false;
    const QString origem = Campo("ORIGEM")->AsString();
    if (origem != QLatin1String("M") && origem != QLatin1String("D") && origem != QLatin1String("R")) return false;
    const QVariant nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    // Key 10 has to be emptied and refilled before the two later queries, which take their titles
    // from it; leftovers of another note would be judged as titles of this one.
    LimpaClausulaIn(10);
    data::Query t(&Data_Base());
    // Titles are found through the note's instalments. The titles' own note column is used just
    // when the note has no instalments at all, so the two ways are not mixed.
    t.SQL().SetText(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_PAGAR, NVL(E.NECESSITA_APROVACAO, 0) NECESSITA_APROVACAO\n"
        "  FROM VELDA_FIN.TITULO_PAGAR T\n"
        "  LEFT JOIN VELDA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        " WHERE (T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM VELDA_MAT.VENCIMENTOS_NOTA V\n"
        "                                       WHERE V.SEQUENCIAL_NOTA_ENTRADA = :nota)\n"
        "        OR (T.SEQUENCIAL_NOTA_ENTRADA = :nota AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.VENCIMENTOS_NOTA V\n"
        "                                                               WHERE V.SEQUENCIAL_NOTA_ENTRADA = :nota)))\n"
        "   AND T.SITUACAO_APROVACAO <> 'C' AND T.ORIGEM NOT IN ('A', 'T')"));
    t.ParamByName(QStringLiteral("nota"))->SetValue(nota);
    t.Open();
    if (t.IsEmpty()) return false;
    bool precisa = false;
    for (t.First(); !t.Eof(); t.Next()) {
        InsereClausulaIn(10, t.Fields(0)->AsFloat());
        // One title whose kind requires approval is enough to treat the whole note as requiring
        // it.
        if (t.FieldByName(QStringLiteral("NECESSITA_APROVACAO"))->AsInteger() == 1) precisa = true;
    }
    const bool aprovados =
        Primeiro(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR\n"
                                " WHERE SITUACAO_APROVACAO IN ('V', 'A')\n"
                                "   AND SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 10)"),
                 {})
            .toInt() > 0;
    data::Query Q_ParametrosFinanceiro(&Data_Base(), "Q_ParametrosFinanceiro");
    Q_ParametrosFinanceiro.SQL().SetText(QStringLiteral(
        "SELECT NVL(APROVA_TITULO_FECHAMENTO_NOTA, 0) APROVA_TITULO_FECHAMENTO_NOTA,\n"
        "       NVL(PERMITE_APROVACAO_CRIADOR, 0) PERMITE_APROVACAO_CRIADOR\n"
        "  FROM VELDA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"));
    Q_ParametrosFinanceiro.ParamByName(QStringLiteral("empresa"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
    Q_ParametrosFinanceiro.Open();
    // A company without a row of financial parameters behaves as if both flags were 0.
    const int aprovaFechamento = Q_ParametrosFinanceiro.IsEmpty() ? 0 : Q_ParametrosFinanceiro.Fields(0)->AsInteger();
    const int criador = Q_ParametrosFinanceiro.IsEmpty() ? 0 : Q_ParametrosFinanceiro.Fields(1)->AsInteger();
    bool recusa = false;
    // With both flags 0 and no title requiring approval, one approved title refuses the reopening.
    // With the creator flag 1, a title requiring approval and one approved, the user's place in
    // the approval hierarchy decides. In the remaining combinations recusa stays false.
    if (aprovaFechamento == 0 && criador == 0 && !precisa) {
        recusa = aprovados;
    } else if (aprovaFechamento == 0 && criador == 1 && precisa && aprovados) {
        // Counts the pairs of the note's titles and hierarchy entries of types V or A that belong
        // to the connected user. A count of 2 makes the comparison with 0 false and the reopening
        // goes on; a count of 0 refuses it.
        recusa = Primeiro(QStringLiteral(
                              "SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR T\n"
                              "  JOIN VELDA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
                              "  JOIN VELDA_GER.TIPO_ALCADA TA ON TA.ID_TIPO_ALCADA = E.ID_TIPO_ALCADA\n"
                              "  JOIN VELDA_GER.ALCADA A ON A.ID_TIPO_ALCADA = TA.ID_TIPO_ALCADA\n"
                              "  JOIN VELDA_GER.ALCADA_HIERARQUIA H ON H.ID_ALCADA = A.ID_ALCADA\n"
                              "  JOIN VELDA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = H.CODIGO_FUNCIONARIO\n"
                              " WHERE F.USERNAME = USER AND H.TIPO IN ('V', 'A')\n"
                              "   AND T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 10)"),
                          {})
                      .toInt() == 0;
    }
    if (recusa)
        Erro(QStringLiteral("Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor efetue o "
                            "cancelamento da aprovação para depois reabrir a nota!"));
    return recusa;
}

// The joins are inner ones, so a component counts only if the item and the component have their
// material and product and the component also has a stock account and an EFD item type. A
// component lacking one of these does not trigger the hook.
bool TF_Nota_Entrada_Detalhe_Novo::PossuiItemEntradaComposto() {
    return Primeiro(QStringLiteral(
                        "SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA_COMPOSTO C\n"
                        "  JOIN VELDA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_ITEM_ENTRADA = C.SEQUENCIAL_ITEM_ENTRADA\n"
                        "  JOIN VELDA_MAT.MATERIAL MI ON MI.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
                        "  JOIN VELDA_VEN.PRODUTO PI ON PI.SEQUENCIAL_PRODUTO = MI.SEQUENCIAL_PRODUTO\n"
                        "  JOIN VELDA_MAT.MATERIAL MC ON MC.CODIGO_MATERIAL = C.CODIGO_MATERIAL\n"
                        "  JOIN VELDA_VEN.PRODUTO PC ON PC.SEQUENCIAL_PRODUTO = MC.SEQUENCIAL_PRODUTO\n"
                        "  JOIN VELDA_MAT.CONTA_CORRENTE_ESTOQUE CC ON CC.SEQUENCIAL_MATERIAL = C.SEQUENCIAL_ESTOQUE\n"
                        "  JOIN VELDA_FIS.TIPO_ITEM_EFD TE ON TE.ID_TIPO_ITEM_EFD = MC.ID_TIPO_ITEM_EFD\n"
                        " WHERE C.SEQUENCIAL_NOTA_ENTRADA = :nota"),
                    {{"nota", Campo("SEQUENCIAL_NOTA_ENTRADA")->Value()}})
               .toInt() > 0;
}

// Sends the reclassification when five things hold: the note is not being deleted, the integration
// is enabled, the operation is "I" (close) or "D" (reopening), the flag is "S" and the note has a
// compound item. A failed send is thrown to the caller, which can fail the save.
void TF_Nota_Entrada_Detalhe_Novo::EnviaWebHookReclassificacao(bool exclusao) {
    // The hook gets no form: it works on the screen's global instance.
    TF_Nota_Entrada_Detalhe_Novo* tela = F_Nota_Entrada_Detalhe_Novo ? F_Nota_Entrada_Detalhe_Novo : this;
    try {
        if (exclusao || !RecursoIntegracaoHabilitado(QStringLiteral("CorvanaWebhooks"), QStringLiteral("Reclassificacao")))
            return;
        if (tela->Tipo_Operacao != QLatin1String("I") && tela->Tipo_Operacao != QLatin1String("D")) return;
        // The flag is tested before the items, so a note that is not armed costs no query.
        if (tela->EnviaWebHooks != QLatin1String("S") || !tela->PossuiItemEntradaComposto()) return;
        auto reclassificacao = std::make_unique<TReclassificacao>();
        QString resultado;
        reclassificacao->Post_Reclassificacao(Campo("SEQUENCIAL_NOTA_ENTRADA")->AsString(), tela->Tipo_Operacao,
                                              resultado, QStringLiteral("N"), QStringLiteral("NF"));
        // Any result other than "OK" is raised as an error, and the handler below adds the prefix
        // to its text. The flag goes to "N" only after this line, so one close or reopening is not
        // announced twice.
        if (resultado != QLatin1String("OK")) throw rtl::Exception(resultado);
        tela->EnviaWebHooks = QStringLiteral("N");
    } catch (const std::exception& e) {
        throw rtl::Exception(QStringLiteral("Erro ao comunicar com o WebHooks ") + Texto(e));
    }
}

// Closes or reopens the note. The order is what makes it work: the checks that may refuse come
// first, then the database steps and the note's new situation, then Grava, and last the screen. A
// failure before the save rolls back what is pending; a failed save puts the old situation back
// and saves again.
void TF_Nota_Entrada_Detalhe_Novo::b_conferir_notaClick(ui::Component& sender) {
    // Both start as "N" so that the save made further down, before the checks are over, does not
    // set off the hook. They get their real values once the close or the reopening has done its
    // part.
    Tipo_Operacao = QStringLiteral("N");
    EnviaWebHooks = Tipo_Operacao;
    data::Query& nota = Nota();
    if (!nota.Active() || nota.IsEmpty()) throw rtl::Exception(QStringLiteral("Nenhuma nota de entrada para fechar."));
    // The save works on the screen's MainTable, the register's dataset.
    if (!MainTable) MainTable = &nota;
    // For a note just imported the number comes from the import's own sequence; the queries of
    // this method that take K depend on it being the same note as the dataset's current record.
    const QVariant K = NotaRecemImportada ? QVariant(SequenceNotaEntradaImportacao) : Campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    if (VerificacaoFechamento) VerificacaoFechamento(K.toDouble());
    // The button's caption is the switch between the two operations. It is compared exactly, the
    // ampersand included, and another caption means reopening, so changing the text on the form
    // changes what the click does.
    const bool fechar = b_conferir_nota->Caption() == QLatin1String("&Fechar Nota");
    if (fechar) {
        VerificaSituacaoChaveFechamento();
        VerificaDiferencaRecepcao(K);
    }
    // Sits outside the test of fechar, so a note that came through that API is stopped in both
    // directions.
    if (!Campo("IMPORTACAO_CORVANA_API")->IsNull() && !Campo("IMPORTACAO_CORVANA_API")->AsString().isEmpty()) {
        Erro(QStringLiteral("Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção "
                            "utilizar o cadastro de Manutenção Nota Entrada! "));
        rtl::Abort();
    }
    VerificaRegraFinanceira();
    if (!NotaRecemImportada && Campo("DATA_EMISSAO")->IsNull()) {
        Erro(QStringLiteral("Data de Emissão deve ser preenchida! "));
        rtl::Abort();
    }
    if (nota.State() == data::dsEdit || nota.State() == data::dsInsert) {
        // Changes still on the screen are saved first because the checks below query the tables:
        // an entry date just edited would otherwise be judged by its old value. The save may leave
        // the edit state, hence the Edit after it.
        Grava();
        if (nota.State() != data::dsEdit) nota.Edit();
    }
    // The taxes of an imported note are generated before the validation, which then sees them.
    if (Campo("IMPORTADA")->AsInteger() == 1) b_gera_tributacaoClick(sender);
    if (Campo("ORIGEM")->AsString() == QLatin1String("A")) {
        ui::MessageDlg(QStringLiteral("Essa Nota de Entrada foi gerada automaticamente pelo sistema e não poderá ser "
                                      "reaberta. Por favor Verifique."),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
    data::Query devolucao(&Data_Base());
    devolucao.SQL().SetText(QStringLiteral(
        "SELECT NF.SITUACAO FROM VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO E\n"
        "  JOIN VELDA_MAT.NOTA_DEVOLUCAO D ON D.ID_NOTA_DEVOLUCAO = E.ID_NOTA_DEVOLUCAO\n"
        "  JOIN VELDA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA\n"
        "  JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL\n"
        " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :nota"));
    devolucao.ParamByName(QStringLiteral("nota"))->SetValue(K);
    devolucao.Open();
    bool devolucaoCancelada = false;
    if (!devolucao.IsEmpty()) {
        devolucaoCancelada = devolucao.Fields(0)->AsString() == QLatin1String("C");
        // The link to a return note matters only when the note is closed as F, that is, when it
        // would be reopened. A note in D or V passes, and a cancelled return does not hold it
        // either.
        if (!devolucaoCancelada && Campo("SITUACAO")->AsString() == QLatin1String("F")) {
            Erro(QStringLiteral("Atenção! Não é possivel reabrir a Nota, pois a mesma esta vinculada a uma Nota de "
                                "Devolução. \r\nPor favor, verifique!"));
            rtl::Abort();
        }
    }
    // Every refusal comes before anything of the close or the reopening is written. The close's stamp of
    // the return lots and its validation are executed at once and stay after a failed save; the reopening's
    // writes stay pending until the note's save commits them, and a failed save takes them back with it.
    if (fechar) {
        // The check has already shown its message; the abort just ends the click without a second
        // one.
        if (VerificaInventarioFinalizado(QStringLiteral("Fechar"))) rtl::Abort();
        // The refund of the advances is asked here, before the close writes anything, so that the question
        // never waits while the close holds the installation's write lock; nothing the close writes before
        // its validation changes the advances it reads.
        ressarcimentoDoFechamento = V_Ressarcimento_Automatico != QLatin1String("N") ? QVariant(ValorRessarcimento()) : QVariant();
    } else {
        // The three checks run one after the other and stop at the first refusal, so the user sees
        // one reason at a time.
        if (VerificaInventarioFinalizado(QStringLiteral("Reabrir"))) rtl::Abort();
        if (ApuracaoFechada()) rtl::Abort();
        if (TitulosAprovados()) rtl::Abort();
    }
    // Needed before each group of field writes, since Grava can leave the dataset out of edit
    // state. It does nothing when an edit or insert is already open.
    auto editando = [&] {
        if (nota.State() != data::dsEdit && nota.State() != data::dsInsert) nota.Edit();
    };
    if (devolucaoCancelada) {
        editando();
        // With IMPORTADA at 0, Verifica_Divergencia skips the update of the average cost, which it
        // does only for the value 1.
        Campo("IMPORTADA")->SetAsInteger(0);
    }
    // Read before the first change to these fields: after a failed save they are the only record
    // of what the note looked like.
    const QString situacaoAnterior = Campo("SITUACAO")->AsString();
    const QVariant descricaoAnterior = Campo("DESCRICAO_SITUACAO")->Value();
    const QVariant usuarioAnterior = Campo("USUARIO_BAIXA_DIVERGENCIA")->Value();
    const QVariant dataAnterior = Campo("DATA_BAIXA_DIVERGENCIA")->Value();
    const QVariant justificativaAnterior = Campo("JUSTIFICATIVA_BAIXA_DIVERGEN")->Value();
    // A failure before the save takes back what the steps below left pending: the next commit of anything
    // would keep it without the note's new situation.
    try {
        if (fechar) {
            // The stamp is skipped when the note has no return lot. It reads the lots from key 80,
            // so nothing may refill that key between the two calls.
            if (ColetaLotesDevolucao(K)) {
                Executa(QStringLiteral("BEGIN\n"
                                       "  UPDATE VELDA_VEN.LOTE_DEVOLUCAO SET DATA_FIM_PROCESSO = SYSDATE, "
                                       "USUARIO_FIM_PROCESSO = USER\n"
                                       "   WHERE ID_LOTE_DEVOLUCAO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN "
                                       "WHERE CHAVE = 80);\n"
                                       "END;"),
                        {});
                Data_Base().CommitAtOnce();
            }
            fechandoNota = true;
            try {
                Verifica_Divergencia();
            } catch (...) {
                // The flag and the refund value must be dropped on failure as on success. Left
                // set, the flag would let Verifica_Divergencia run outside a close, and the value
                // could be written to another note.
                fechandoNota = false;
                ressarcimentoDoFechamento = QVariant();
                throw;
            }
            fechandoNota = false;
            ressarcimentoDoFechamento = QVariant();
            Tipo_Operacao = QStringLiteral("I");
        } else {
            // Starts the pending part of the reopening: none of the writes down to the note's
            // fields is committed here, so the rollback below can undo them together.
            Executa(QStringLiteral("BEGIN\n"
                                   "  VELDA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
                                   "  VELDA_FIN.PKG_TITULO_PAGAR.APAGAR_ITENS_OBS_TITULO(:nota);\n"
                                   "  VELDA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
                                   "END;"),
                    {{"nota", K}});
            // The reverse of the close's stamp, over the same lots found again by the same query.
            if (ColetaLotesDevolucao(K))
                Executa(QStringLiteral("BEGIN\n"
                                       "  UPDATE VELDA_VEN.LOTE_DEVOLUCAO SET DATA_FIM_PROCESSO = NULL, "
                                       "USUARIO_FIM_PROCESSO = NULL\n"
                                       "   WHERE ID_LOTE_DEVOLUCAO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN "
                                       "WHERE CHAVE = 80);\n"
                                       "END;"),
                        {});
            // The receptions are matched by the note's number and series, not by its sequence, so
            // both fields must still hold the values they were recorded with.
            Executa(QStringLiteral("BEGIN\n"
                                   "  UPDATE VELDA_VEN.RECEPCAO_PRODUTO SET DATA_FIM_PROCESSO = NULL, "
                                   "USUARIO_FIM_PROCESSO = NULL\n"
                                   "   WHERE NUMERO_NOTA_ENTRADA = :numero AND SERIE = :serie;\n"
                                   "  VELDA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
                                   "END;"),
                    {{"numero", Campo("NOTA_ENTRADA")->Value()}, {"serie", Campo("SERIE")->Value()}});
            editando();
            Campo("SITUACAO")->SetAsString(QStringLiteral("A"));
            Campo("DESCRICAO_SITUACAO")->SetAsString(QStringLiteral("Aberta"));
            // The user, date and reason of a write-off belong to the situation being left; kept,
            // they would make the next close look already written off.
            for (const char* c :
                 {"USUARIO_BAIXA_DIVERGENCIA", "DATA_BAIXA_DIVERGENCIA", "JUSTIFICATIVA_BAIXA_DIVERGEN"})
                Campo(c)->Clear();
            Campo("VALOR_RESSARCIMENTO")->SetAsFloat(0);
            Tipo_Operacao = QStringLiteral("D");
            // A reopening arms the hook whatever the previous situation was, unlike a close, which
            // does so only when it ends in F.
            EnviaWebHooks = QStringLiteral("S");
        }
    } catch (...) {
        // Pending: started by their first write, as the session's transactions are.
        if (Data_Base().InTransaction() || Data_Base().Connection().inTransaction()) Data_Base().Rollback();
        throw;
    }
    try {
        Grava();
        editando();
    } catch (...) {
        // The failed save may have left the dataset in another state, so it goes back to edit
        // before the old values are written.
        editando();
        // An empty old situation means there was none to return to, and the fields keep their new
        // values.
        if (!situacaoAnterior.isEmpty()) {
            Campo("SITUACAO")->SetAsString(situacaoAnterior);
            Campo("DESCRICAO_SITUACAO")->SetValue(descricaoAnterior);
            Campo("USUARIO_BAIXA_DIVERGENCIA")->SetValue(usuarioAnterior);
            Campo("DATA_BAIXA_DIVERGENCIA")->SetValue(dataAnterior);
            Campo("JUSTIFICATIVA_BAIXA_DIVERGEN")->SetValue(justificativaAnterior);
        }
        // Disarmed before the second save, which would otherwise announce an operation that did
        // not take place. The original exception goes on afterwards, so the user still learns why
        // the save failed.
        EnviaWebHooks = QStringLiteral("N");
        Grava();
        editando();
        throw;
    }
    // Reached only after a successful save, since the handler above throws again.
    ReabreRecepcaoFisica();
    const QString situacao = Campo("SITUACAO")->AsString();
    // Read after the save, so the screen follows what the record now holds. F, C, R and O pass
    // false; a note left in D or V passes true, as an open one does.
    ativaDesativaTela(situacao != QLatin1String("F") && situacao != QLatin1String("C") &&
                      situacao != QLatin1String("R") && situacao != QLatin1String("O"));
    if (situacao != QLatin1String("F") && situacao != QLatin1String("C") && situacao != QLatin1String("R") &&
        situacao != QLatin1String("O"))
        VerificaPropriedadeRural();
    // The page's change handler is called by hand because the tab did not change: the cost page on
    // view would keep showing the figures from before the operation.
    if (PageControl1->ActivePage() == TabSheetCusto) {
        controlaBotoesTitulosPagar();
        PageControl1Change(*PageControl1);
    }
    // This button accepts D as well as V, while the menu item set in Verifica_Divergencia accepts
    // V alone.
    b_baixar->SetEnabled(situacao == QLatin1String("D") || situacao == QLatin1String("V"));
    ExibePainelConsultaSefaz();
    ConfiguraAbaTransporte();
}
