// TF_Nota_Entrada_Detalhe_Novo: what closing and reopening a note check and write: the validation that
// classifies the note by its divergences, the finished inventories and the closed tax assessments that
// forbid touching a note of their period.

#include "core/U_DataModule_Library.h"
#include "incoming/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"

namespace {

// Decides whether a note may be closed or reopened and with which situation it ends.
// Verifica_Divergencia runs the database validation, counts the open divergences and leaves the
// resulting situation in the note's dataset, unsaved. VerificaInventarioFinalizado and
// ApuracaoFechada are guards: true means the operation is blocked and the user has been told why,
// false lets it go on. All three work on the current row of the note form's query, so that form
// must exist and stand on the right note.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// Only informs the user; the caller still has to return its own refusal.
void Erro(const QString& texto) {
    ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
}

// The SQL must contain the parameter :nota and should be a COUNT(*), which gives one row even when
// nothing matches; that is why the result is read without an empty test. It runs on the same
// connection as the validation blocks, so it sees what they wrote before any commit.
int Conta(const QString& sql, const QVariant& nota) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("nota"))->SetValue(nota);
    q.Open();
    return q.Fields(0)->AsInteger();
}

}  // namespace

// Does nothing unless fechandoNota is set, so an ordinary save leaves the situation alone.
void TF_Nota_Entrada_Detalhe_Novo::Verifica_Divergencia() {
    if (!fechandoNota) return;
    const QVariant nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    // Both blocks stay in the session's transaction: the save of the note commits them, a refusal or a
    // failed save rolls them back with it.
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
        // The blocks run in order and before the counts below. If one raises an error, the
        // exception leaves the method at once and the situation is not touched.
        data::Query q(&Data_Base());
        q.SQL().SetText(QString::fromLatin1(bloco));
        q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetValue(nota);
        q.ExecSQL();
    }
    // Counts the note's divergences of one type, leaving out those in situation 'R'. NVL is needed
    // because a null compared with 'R' is not true in SQL, and a divergence with no situation yet
    // would drop out of the count.
    auto abertas = [&](const char* tipo) {
        return Conta(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA\n"
                                    " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND TIPO = '%1' AND NVL(SITUACAO, ' ') <> 'R'")
                         .arg(QLatin1String(tipo)),
                     nota);
    };
    const int obrigatorias = abertas("O");
    bool advertencia = abertas("A") > 0;
    // Must come before the situation is chosen, because a failure here turns a note that would be
    // closed into one with warnings.
    if (Campo("IMPORTADA")->AsInteger() == 1) {
        // A failed cost update leaves the note to be looked at, not refused.
        try {
            atualizaDadosCustoMedioUnitario();
        } catch (...) {
            advertencia = true;
        }
    }
    // The fields below can be assigned only while the dataset is editing or inserting.
    if (Nota().State() != data::dsEdit && Nota().State() != data::dsInsert) Nota().Edit();
    // Type 'O' outranks everything else. With 2 of type 'O' and 3 of type 'A' the note gets 'D';
    // with 0 and 3 it gets 'V'; with 0 and 0, and no failed cost update, it gets 'F', and only
    // then is EnviaWebHooks set.
    if (obrigatorias > 0) {
        Campo("SITUACAO")->SetAsString(QStringLiteral("D"));
        Campo("DESCRICAO_SITUACAO")->SetAsString(QStringLiteral("DIVERGÊNCIAS"));
    } else if (advertencia) {
        Campo("SITUACAO")->SetAsString(QStringLiteral("V"));
        Campo("DESCRICAO_SITUACAO")->SetAsString(QStringLiteral("ADVERTÊNCIAS"));
    } else {
        Campo("SITUACAO")->SetAsString(QStringLiteral("F"));
        Campo("DESCRICAO_SITUACAO")->SetAsString(QStringLiteral("FECHADA"));
        EnviaWebHooks = QStringLiteral("S");
    }
    if (obrigatorias > 0 || advertencia) {
        // A note just imported only raises a flag, so no dialog interrupts the import; otherwise
        // the list opens and holds the closing until the user leaves it.
        if (NotaRecemImportada) {
            encontrouDivergencia = true;
        } else {
            F_Consulta_Divergencia_Detalhe_Novo->AbreDivergencias(nota);
            F_Consulta_Divergencia_Detalhe_Novo->ShowModal();
        }
    }
    // Read back from the field just written, so the menu item is enabled for warnings and disabled
    // for both 'D' and 'F'.
    BaixarDivergncias1->SetEnabled(Campo("SITUACAO")->AsString() == QLatin1String("V"));
    ReabrirDivergncias1->SetEnabled(false);
}

// The text in operacao chooses the date rule and also goes into the message. It must be exactly
// "Fechar" or "Reabrir"; any other value returns false without asking the database.
bool TF_Nota_Entrada_Detalhe_Novo::VerificaInventarioFinalizado(const QString& operacao) {
    QString data;
    // Reopening is stricter than closing. With the base date in use and set to the 31st, a note
    // entered on the 31st can be closed, since 31 < 31 fails, but not reopened, since 31 <= 31
    // holds. Without the base date, a note entered and created on the day the count ended is held
    // from reopening only if created by the count's end: created at 10:00 with an end at 18:00 it
    // is blocked, created at 19:00 it is not.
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
    // Goes by the saved note, so an entry date changed but not yet posted is not considered. A
    // company without a parameter row counts as not using the base date. DISTINCT is there because
    // several items of the note can lead to the same inventory.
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
    // One inventory is enough to block. The message names the lowest ID_INVENTARIO even when
    // several match.
    if (q.IsEmpty()) return false;
    Erro(QStringLiteral("Atenção! Não é possível ") + operacao + QStringLiteral(" a Nota pois existe o Inventário ") +
         q.Fields(0)->AsString() + QStringLiteral(" finalizado com data posterior a data de Entrada da Nota."));
    return true;
}

bool TF_Nota_Entrada_Detalhe_Novo::ApuracaoFechada() {
    const QVariant nota = Campo("SEQUENCIAL_NOTA_ENTRADA")->Value();
    // Counts the company's closed assessments whose period holds the entry date, both ends
    // included, provided at least one item of the note appears in the given view. For a closed
    // period of 1 to 31 March and an entry on the 31st the count is 1; with no item in the view it
    // is 0.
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
    // Both taxes are checked before any message, so the user gets a single one naming everything
    // that has to be reopened.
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
    // Either closed assessment is enough to block the reopening.
    return icms || pisCofins;
}
