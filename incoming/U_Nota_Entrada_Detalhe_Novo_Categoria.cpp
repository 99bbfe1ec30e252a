// TF_Nota_Entrada_Detalhe_Novo: the entry category's rules. The category decides the participant kind,
// the number, species and series proposed for the note, and the switches the rest of the screen reads.

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Needs F_Nota_Entrada_Novo to exist; DBEdit28Exit checks that before its first use.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// Reads a switch column with null as 0, so a switch that was never filled in counts as off.
int Inteiro(data::Query& q, const char* coluna) {
    data::Field* f = q.FieldByName(QLatin1String(coluna));
    return f->IsNull() ? 0 : f->AsInteger();
}

// The company's sales parameters for the header's company.
void AbreParametros(data::Query& q) {
    q.SQL().SetText(QStringLiteral(
        "SELECT SERIE_MATERIA_PRIMA, ESPECIE_MATERIA_PRIMA, NVL(CONTROLA_NUMERACAO_NOTA, 0) CONTROLA_NUMERACAO_NOTA,\n"
        "       ESPECIE_DEVOLUCAO_SAIDA, SERIE_DEVOLUCAO_SAIDA, SERIE_NFE_ENT_PRODUTOR_RURAL,\n"
        "       ESPECIE_NFE_ENT_PRODUTOR_RURAL\n"
        "  FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa"));
    // The parameters belong to the company typed in the header, so CODIGO_EMPRESA has to be filled
    // before the category is left.
    q.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
    q.Open();
}

// The model's series in its number format ("000" turns "1" into "001"); unchanged without a format or
// when the series is not a number.
QVariant SerieFormatada(const QVariant& serie, const QVariant& formato) {
    if (serie.isNull() || formato.isNull()) return serie;
    bool ok = false;
    const qlonglong n = serie.toString().trimmed().toLongLong(&ok);
    // A series such as "A1" is returned exactly as stored, including any surrounding spaces.
    if (!ok) return serie;
    const QString f = formato.toString();
    // The zeros in the format give the width. With "000", "12" becomes "012" and "0012" also
    // becomes "012", because the number drops its own leading zeros first. A longer number is not
    // cut: "1234" stays "1234".
    const int casas = int(f.count(QLatin1Char('0')));
    return QString::number(n).rightJustified(casas, QLatin1Char('0')).trimmed();
}

}  // namespace

// Applies the chosen category to the note and the screen. Later steps deliberately overwrite
// earlier ones: the category's model proposes the series, then the numbering rules replace it, and
// the species for model 55 comes last. Changing the order changes which proposal wins.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit28Exit(ui::Component& sender) {
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    data::Query parametros(&Data_Base());
    AbreParametros(parametros);
    const QVariant categoria = Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->Value();
    const data::TDataSetState estado = Nota().State();
    // Leaving the field while merely browsing changes neither the note nor the switches below.
    if (estado != data::dsEdit && estado != data::dsInsert) return;
    // Separates proposing from keeping: most defaults are written only to a new note, so that
    // revisiting the category of a saved one does not replace what was recorded.
    const bool inserindo = estado == data::dsInsert;

    // The name, among the categories the user may choose.
    if (inserindo || Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->Value() != Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->OldValue()) {
        // Runs for a new note or a changed category. A saved note keeps the name it has, even if
        // its category has since been deactivated or is not allowed to the current user.
        data::Query nome(&Data_Base());
        nome.SQL().SetText(QStringLiteral(
            "SELECT C.DESCRICAO, C.NOTA_COMPLEMENTO FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
            " WHERE C.SEQUENCIAL_CATEGORIA_NOTA_ENT = :CATEGORIA AND C.ATIVA = 1\n"
            "   AND (NVL(C.UTILIZA_PERMISSAO_USUARIO, 0) = 0 OR EXISTS (SELECT 1 FROM VELDA_MAT.CATEGORIA_ENTRADA_USUARIO U\n"
            "        WHERE U.SEQUENCIAL_CATEGORIA_ENTRADA = C.SEQUENCIAL_CATEGORIA_NOTA_ENT AND U.USERNAME = USER))"));
        nome.ParamByName(QStringLiteral("CATEGORIA"))->SetValue(categoria);
        nome.Open();
        if (nome.IsEmpty()) {
            // The category code itself stays in the note; the blank name shows that it is not
            // among those the user may choose.
            Campo("NOME_CATEGORIA")->SetAsString(QString());
            Campo("CATEGORIA_NOTA_COMPLEMENTO")->Clear();
        } else {
            Campo("NOME_CATEGORIA")->SetValue(nome.FieldByName(QStringLiteral("DESCRICAO"))->Value());
            Campo("CATEGORIA_NOTA_COMPLEMENTO")->SetValue(nome.FieldByName(QStringLiteral("NOTA_COMPLEMENTO"))->Value());
        }
    }

    data::Query cat(&Data_Base());
    // No filter on ATIVA or on user permission here, so the rules of an old category still load
    // for a saved note. The left join keeps categories that have no document model.
    cat.SQL().SetText(QStringLiteral(
        "SELECT C.*, M.CODIGO CODIGO_MODELO_DOCUMENTO_EFD, M.DESCRICAO DESC_MODELO_DOCUMENTO_EFD,\n"
        "       M.SERIE_PADRAO, M.FORMATO_SERIE\n"
        "  FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
        "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = C.ID_MODELO_DOCUMENTO_EFD\n"
        " WHERE C.SEQUENCIAL_CATEGORIA_NOTA_ENT = :CATEGORIA"));
    cat.ParamByName(QStringLiteral("CATEGORIA"))->SetValue(categoria);
    cat.Open();
    // An unknown or empty category skips this whole block, and the switches keep the values of the
    // previous one.
    if (!cat.IsEmpty()) {
        vNFE_Produtor_Rural = Inteiro(cat, "NFE_PRODUTOR_RURAL");
        utiliza_registroc100 = 0;
        vObrigatorioTituloPagar = Inteiro(cat, "OBRIGATORIO_TITULO_PAGAR");
        vRealizaApontamentoRetornoNotaRemessa = Inteiro(cat, "REALIZAR_APONTAMENTO_RET_REM");
        if (inserindo) {
            Campo("EH_FRETE")->SetValue(cat.FieldByName(QStringLiteral("FRETE"))->Value());
            Campo("CREDITO_CIAP")->SetValue(cat.FieldByName(QStringLiteral("CREDITO_CIAP"))->Value());
            Campo("EXIGE_OS_MNT_APLICACAO_DIRETA")
                ->SetValue(cat.FieldByName(QStringLiteral("EXIGE_OS_MNT_APLICACAO_DIRETA"))->Value());
        }
        // Written for saved notes too, and before ExibeChaveAcesso, which decides from this field.
        Campo("IMPRIME_NOTA")->SetValue(cat.FieldByName(QStringLiteral("IMPRIME_NOTA_DEVOLUCAO"))->Value());
        const QVariant seriePadrao = SerieFormatada(cat.FieldByName(QStringLiteral("SERIE_PADRAO"))->Value(),
                                                    cat.FieldByName(QStringLiteral("FORMATO_SERIE"))->Value());
        if (inserindo) {
            Campo("CODIGO_MODELO_DOCUMENTO")->SetValue(cat.FieldByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO_EFD"))->Value());
            Campo("DESCRICAO_MODELO_DOCUMENTO")->SetValue(cat.FieldByName(QStringLiteral("DESC_MODELO_DOCUMENTO_EFD"))->Value());
            Campo("ID_MODELO_DOCUMENTO_EFD")->SetValue(cat.FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"))->Value());
            Campo("SERIE")->SetValue(seriePadrao);
            // Remembers the model that was proposed, so that a later change of the field can be
            // recognised by comparison.
            v_codigo_modelo_documento_old = Campo("CODIGO_MODELO_DOCUMENTO")->AsString();
        }
        // Has to come after IMPRIME_NOTA and ID_MODELO_DOCUMENTO_EFD have been set, because it
        // reads both from the note.
        ExibeChaveAcesso();
        v_credito_icms_ativo_permanente = Inteiro(cat, "CREDITO_ICMS_ATIVO_PERMANENTE");
        if (vNFE_Produtor_Rural == 1) {
            Campo("ESPECIE")->SetValue(parametros.FieldByName(QStringLiteral("ESPECIE_NFE_ENT_PRODUTOR_RURAL"))->Value());
            Campo("SERIE")->SetValue(parametros.FieldByName(QStringLiteral("SERIE_NFE_ENT_PRODUTOR_RURAL"))->Value());
        }
        // Values of a fixed-asset ICMS credit note come from the asset records, not typed.
        ui::DBEdit* valores[] = {DBEdit7, DBEdit8, DBEdit9, DBEdit29, DBEdit10};
        // Both branches set the five edits completely, so going from a credit category back to an
        // ordinary one unlocks them again.
        if (v_credito_icms_ativo_permanente != 1) {
            for (ui::DBEdit* e : valores) {
                e->SetEnabled(true);
                e->SetColor(ui::clWindow);
            }
        } else {
            // Zeroed before locking: the user could not remove a value typed earlier once the
            // edits are disabled.
            for (const char* c : {"TOTAL_PRODUTOS", "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_SERVICO", "VALOR_TOTAL"})
                Campo(c)->SetAsFloat(0);
            for (ui::DBEdit* e : valores) {
                e->SetEnabled(false);
                e->SetColor(ui::clMenu);
            }
        }
        // The order groups of the header.
        solicita_boletim_ocorrencia = Inteiro(cat, "SOLICITAR_BOLETIM_OCORRENCIA");
        if (solicita_boletim_ocorrencia == 1) {
            GroupBox1->SetVisible(false);
        } else if (Inteiro(cat, "CONTRATO_DESPESA") == 1) {
            GroupBox1->SetVisible(false);
            // This switch also turns on the due-date check in edtDataVencimentoExit and keeps the
            // requester panel hidden further down.
            contrato_despesa = 1;
        } else {
            GroupBox1->SetVisible(true);
            contrato_despesa = 0;
        }
        // Tested after the other order rules, so it has the last word: the group is hidden and the
        // incident report is switched off even if the category asks for one.
        if (Inteiro(cat, "EXIGE_ORDEM_COMPRA_ANIMAIS") == 1) {
            GroupBox1->SetVisible(false);
            solicita_boletim_ocorrencia = 0;
        }

        // Participant kind: a return comes from a client.
        const bool devolucao = Inteiro(cat, "DEVOLUCAO") == 1;
        const bool emiteNota = Inteiro(cat, "IMPRIME_NOTA_DEVOLUCAO") == 1;
        HabilitaFornecedorOuCliente(devolucao ? 1 : 0);
        // A note has one kind of participant. Clearing the other code keeps a supplier chosen
        // earlier from staying on a return that now belongs to a client.
        Campo(devolucao ? "CODIGO_FORNECEDOR" : "CODIGO_CLIENTE")->Clear();
        if (devolucao && inserindo && emiteNota && Inteiro(parametros, "CONTROLA_NUMERACAO_NOTA") == 1) {
            // Series and species must be in place before the number is looked up, since the query
            // below reads them back from the note.
            Campo("SERIE")->SetValue(parametros.FieldByName(QStringLiteral("SERIE_MATERIA_PRIMA"))->Value());
            Campo("ESPECIE")->SetValue(parametros.FieldByName(QStringLiteral("ESPECIE_MATERIA_PRIMA"))->Value());
            // A number that is already filled in is kept.
            if (Campo("NOTA_ENTRADA")->IsNull()) {
                data::Query q(&Data_Base());
                // Takes the next number over outgoing notes and entry notes with ORIGEM 'D', for
                // the same company, species and series. If the highest outgoing number is 120 and
                // the highest entry number is 118, the result is 121; with no notes at all it is
                // 1.
                q.SQL().SetText(QStringLiteral(
                    "SELECT NVL(MAX(NUMERO), 0) + 1 PROXIMO FROM (\n"
                    "  SELECT NOTA_SAIDA NUMERO FROM VELDA_MAT.NOTA_SAIDA\n"
                    "   WHERE CODIGO_EMPRESA = :empresa AND ESPECIE = :especie AND SERIE = :serie\n"
                    "  UNION ALL\n"
                    "  SELECT NOTA_ENTRADA FROM VELDA_MAT.NOTA_ENTRADA\n"
                    "   WHERE CODIGO_EMPRESA = :empresa AND ESPECIE = :especie AND SERIE = :serie AND ORIGEM = 'D')"));
                q.ParamByName(QStringLiteral("empresa"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
                q.ParamByName(QStringLiteral("especie"))->SetValue(Campo("ESPECIE")->Value());
                q.ParamByName(QStringLiteral("serie"))->SetValue(Campo("SERIE")->Value());
                q.Open();
                Campo("NOTA_ENTRADA")->SetAsFloat(q.FieldByName(QStringLiteral("PROXIMO"))->AsFloat());
            }
        }

        // Own-issued electronic note, or a note typed from the supplier's document.
        ui::DBEdit* numeracao[] = {DBEdit2, DBEdit3, DBEdit4, DBEdit25, DBEdit30};
        data::Query especieSerie(&Data_Base());
        especieSerie.SQL().SetText(QStringLiteral(
            "SELECT ESPECIE_PADRAO, SERIE_PADRAO, FORMATO_SERIE FROM VELDA_FIS.MODELO_DOCUMENTO_EFD\n"
            " WHERE CODIGO = :codigo_modelo_documento"));
        // Here the company issues the note itself, so the number comes from Q_NumeroNFe and
        // replaces one proposed just above.
        if (F_Nota_Entrada_Novo->utiliza_nfe == 1 && emiteNota) {
            if (inserindo) {
                QString tipo = devolucao ? QStringLiteral("DS") : QStringLiteral("NE");
                Campo("SERIE")->SetValue(parametros.FieldByName(devolucao ? QStringLiteral("SERIE_DEVOLUCAO_SAIDA")
                                                                          : QStringLiteral("SERIE_MATERIA_PRIMA"))
                                             ->Value());
                Campo("ESPECIE")->SetValue(parametros
                                               .FieldByName(devolucao ? QStringLiteral("ESPECIE_DEVOLUCAO_SAIDA")
                                                                      : QStringLiteral("ESPECIE_MATERIA_PRIMA"))
                                               ->Value());
                // Takes precedence over both other types, so a rural producer's return is numbered
                // as "NEP" and not as "DS".
                if (vNFE_Produtor_Rural == 1) tipo = QStringLiteral("NEP");
                // Closed first so that the Open below runs the query again with the new
                // parameters; a result left open would give the previous number.
                Q_NumeroNFe.Close();
                Q_NumeroNFe.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
                Q_NumeroNFe.ParamByName(QStringLiteral("TIPO_NOTA"))->SetAsString(tipo);
                Q_NumeroNFe.Open();
                Campo("NOTA_ENTRADA")->SetValue(Q_NumeroNFe.FieldByName(QStringLiteral("NUMERO"))->Value());
                Campo("ORIGEM")->SetAsString(QStringLiteral("D"));
            }
            // Locked for saved notes as well: the identification of an own-issued note is not
            // typed by hand.
            for (ui::DBEdit* e : numeracao) e->SetEnabled(false);
        } else {
            if (inserindo) Campo("ORIGEM")->SetAsString(QStringLiteral("M"));
            for (ui::DBEdit* e : numeracao) e->SetEnabled(true);
            // A closed note keeps its species and series; only notes still open receive proposals.
            if (Campo("SITUACAO")->AsString() != QLatin1String("F")) {
                // Uses the model recorded in the note, which on a saved note may differ from the
                // category's current one.
                especieSerie.ParamByName(QStringLiteral("codigo_modelo_documento"))
                    ->SetValue(Campo("CODIGO_MODELO_DOCUMENTO")->Value());
                especieSerie.Open();
                if (!especieSerie.IsEmpty()) {
                    const QVariant serie = especieSerie.FieldByName(QStringLiteral("SERIE_PADRAO"))->Value();
                    // The series of an existing note is the supplier's: only an empty one is proposed.
                    const bool proporSerie = inserindo || Campo("SERIE")->AsString().trimmed().isEmpty();
                    if (!serie.isNull() && proporSerie)
                        Campo("SERIE")->SetValue(
                            SerieFormatada(serie, especieSerie.FieldByName(QStringLiteral("FORMATO_SERIE"))->Value()));
                    const QVariant especie = especieSerie.FieldByName(QStringLiteral("ESPECIE_PADRAO"))->Value();
                    // The species is proposed to new notes only, unlike the series, which also
                    // fills a gap in a saved one.
                    if (inserindo && !especie.isNull()) Campo("ESPECIE")->SetValue(especie);
                }
                // Repeated from above because the model's defaults have just been applied and
                // would otherwise win over the rural producer's series and species.
                if (vNFE_Produtor_Rural == 1) {
                    Campo("ESPECIE")->SetValue(parametros.FieldByName(QStringLiteral("ESPECIE_NFE_ENT_PRODUTOR_RURAL"))->Value());
                    Campo("SERIE")->SetValue(parametros.FieldByName(QStringLiteral("SERIE_NFE_ENT_PRODUTOR_RURAL"))->Value());
                }
            }
        }
    }
    // A null column leaves the current value in place, so "not stated" is not taken as "not
    // required".
    if (!cat.IsEmpty() && !cat.FieldByName(QStringLiteral("OBRIGATORIO_ORDEM_COMPRA"))->IsNull())
        obriga_ordem_compra = cat.FieldByName(QStringLiteral("OBRIGATORIO_ORDEM_COMPRA"))->AsInteger();
    data::Query wf(&Data_Base());
    // MAX without grouping returns one row even when the table has no match, so ATIVO is 0 in that
    // case.
    wf.SQL().SetText(QStringLiteral(
        "SELECT NVL(MAX(ATIVO), 0) ATIVO FROM VELDA_GER.GRUPO_WORKFLOW WHERE ID_TABELA_BASE = 1"));
    wf.Open();
    utiliza_workflow = Inteiro(wf, "ATIVO");
    // All three conditions are needed: with the workflow active and no contract, a category that
    // requires a purchase order (1) still hides the panel.
    panel_Solicitante->SetVisible(utiliza_workflow == 1 && obriga_ordem_compra == 0 && contrato_despesa == 0);
    Panel1->SetHeight(220);

    // Placed after every other species rule, so a new note of model 55 ends up with "NFe" whatever
    // was proposed before.
    if (inserindo && Campo("CODIGO_MODELO_DOCUMENTO")->AsString() == QLatin1String("55"))
        Campo("ESPECIE")->SetAsString(QStringLiteral("NFe"));
    // The focus moves only when the user leaves the category edit itself; a call from code with
    // another sender leaves it alone. The first edit that can take the focus wins, so the disabled
    // number edits of an own-issued note are passed over.
    if (&sender == DBEdit28) {
        for (ui::DBEdit* e : {DBEdtCNPJPessoa, DBEdit4, DBEdit25, DBEdit30})
            if (e->CanFocus()) {
                e->SetFocus();
                break;
            }
    }
    exibePageControlInferior();
    // Stored at the end, once the rules have been applied, so it holds the last category
    // processed. The early returns leave it unchanged.
    v_sequencial_categoria_entrada_old = Campo("SEQUENCIAL_CATEGORIA_ENTRADA")->AsFloat();
}
