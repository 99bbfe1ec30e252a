// Stand-alone note detail: what the note refers to. The note it complements ("Nota Referenciada"), the
// fiscal coupon of the retail sale ("Cupom Fiscal Referenciado": the ECF and the coupon), and any number
// of other documents ("Documentos Referenciados" tab, added on their own dialog).

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe_Documentos_Referenciados.h"

namespace {

// The coupons of an ECF from a date on: authorised coupons of outgoing notes, and issued notes of model
// "2D" without coupon; a number or NF-e id of 0 takes any.
const char* const kCupons =
    "SELECT * FROM (\n"
    "SELECT NS.ESPECIE \"Espécie\", NVL(C.NUMERO_DOCUMENTO, C.NUMERO_CUPOM) \"Num. Cupom\",\n"
    "       SUBSTR(NVL(C.SERIE_NFE, C.SERIE), 1, 3) \"Série\", C.DATA_EMISSAO \"Data Emissão\",\n"
    "       ROUND(C.VALOR_LIQUIDO, 2) \"Valor\", NS.ID_NOTA_FISCAL \"Id Nota\"\n"
    "  FROM VELDA_PDV.CUPOM C\n"
    "  JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.ID_CUPOM = C.ID_CUPOM\n"
    " WHERE C.SITUACAO = 'A' AND NVL(C.CODIGO_MODELO_DOCUMENTO, ' ') <> '55'\n"
    "   AND C.SEQUENCIAL_PDV = :sequencial_pdv AND TRUNC(C.DATA_EMISSAO) >= TRUNC(:data_emissao)\n"
    "   AND (:numero = 0 OR NVL(C.NUMERO_DOCUMENTO, C.NUMERO_CUPOM) = :numero)\n"
    "   AND (:id_nota_fiscal = 0 OR NS.ID_NOTA_FISCAL = :id_nota_fiscal)\n"
    "UNION ALL\n"
    "SELECT NS.ESPECIE, NS.NOTA_SAIDA, SUBSTR(NS.SERIE, 1, 3), NS.DATA_EMISSAO, ROUND(NS.VALOR_TOTAL, 2), NS.ID_NOTA_FISCAL\n"
    "  FROM VELDA_MAT.NOTA_SAIDA NS\n"
    "  JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
    "  JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
    " WHERE NS.ID_CUPOM IS NULL AND NS.SITUACAO = 'I' AND M.CODIGO = '2D'\n"
    "   AND NS.SEQUENCIAL_PONTO_VENDA = :sequencial_pdv AND TRUNC(NS.DATA_EMISSAO) >= TRUNC(:data_emissao)\n"
    "   AND (:numero = 0 OR NS.NOTA_SAIDA = :numero)\n"
    "   AND (:id_nota_fiscal = 0 OR NS.ID_NOTA_FISCAL = :id_nota_fiscal)\n"
    ") X ORDER BY 2";

}  // namespace

// Builds the documents tab, places the small buttons beside their edits and wires the handlers
// below. The positions are computed from the edits, so those, their panels and the tab sheet must
// already exist.
void TF_Nota_Avulsa_Detalhe::CriaReferencias() {
    // The two halves cannot return the same row: the first needs a matching referenced note, the
    // second a null ID_NOTA_FISCAL_REFERENCIADA, so UNION ALL is enough. The second reads its
    // columns out of the key: with 55, 001 and 000001234 from position 21 on, the grid shows model
    // 55, series 001 and document 1234. A key that is not 44 characters long is still listed, with
    // those columns empty.
    Q_NotaSaidaDocumentos.SQL().SetText(QStringLiteral(
        "SELECT D.ID_NOTA_SAIDA_DOCUMENTOS, D.SEQUENCIAL_NOTA_SAIDA, D.ID_NOTA_FISCAL_REFERENCIADA,\n"
        "       DECODE(NF.TIPO_DOCUMENTO, 0, 'Entrada', 'Saída') TIPO, M.CODIGO MODELO, NF.ESPECIE, NF.SERIE,\n"
        "       NF.NUMERO_DOCUMENTO DOCUMENTO, NF.CATEGORIA, NF.DATA_EMISSAO, NF.VALOR_TOTAL, NF.CHAVE_ACESSO\n"
        "  FROM VELDA_MAT.NOTA_SAIDA_DOCUMENTOS D\n"
        "  JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL_REFERENCIADA\n"
        "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
        " WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        "UNION ALL\n"
        // Another issuer's key: model, series and number are where the published key layout puts them.
        "SELECT D.ID_NOTA_SAIDA_DOCUMENTOS, D.SEQUENCIAL_NOTA_SAIDA, D.ID_NOTA_FISCAL_REFERENCIADA, 'Terceiro',\n"
        "       CASE WHEN LENGTH(D.CHAVE_ACESSO) = 44 THEN SUBSTR(D.CHAVE_ACESSO, 21, 2) END, 'NFe',\n"
        "       CASE WHEN LENGTH(D.CHAVE_ACESSO) = 44 THEN SUBSTR(D.CHAVE_ACESSO, 23, 3) END,\n"
        "       CASE WHEN LENGTH(D.CHAVE_ACESSO) = 44 THEN TO_NUMBER(SUBSTR(D.CHAVE_ACESSO, 26, 9)) END,\n"
        "       NULL, NULL, NULL, D.CHAVE_ACESSO\n"
        "  FROM VELDA_MAT.NOTA_SAIDA_DOCUMENTOS D\n"
        " WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND D.ID_NOTA_FISCAL_REFERENCIADA IS NULL\n"
        "   AND D.CHAVE_ACESSO IS NOT NULL"));
    // Runs after every open, so the delete button follows the rows just read. The caption of
    // b_conferir_nota serves as the state: deletion is offered only while it reads "Fec&har", so
    // rewording that caption would disable the button. A caption change by itself does not reach
    // this code; the list has to be reopened.
    Q_NotaSaidaDocumentos.AfterOpen = [this](data::Dataset& d) {
        d.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
        B_Exclui_Documento->SetEnabled(!d.IsEmpty() && b_conferir_nota->Caption() == QLatin1String("Fec&har"));
    };

    DBGrid_Documentos = new ui::DBGrid(this, QStringLiteral("DBGrid_Documentos"), TS_Documentos);
    DBGrid_Documentos->SetBounds(0, 0, 660, 440);
    DBGrid_Documentos->SetDataSource(&DS_NotaSaidaDocumentos);
    DBGrid_Documentos->SetReadOnly(true);
    // The field names must match the column names of the first half of the union, which name the
    // result for both halves.
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"TIPO", "Tipo", 60}, std::tuple{"MODELO", "Modelo", 45}, std::tuple{"ESPECIE", "Espécie", 50},
          std::tuple{"SERIE", "Série", 40}, std::tuple{"DOCUMENTO", "Documento", 70}, std::tuple{"CATEGORIA", "Categoria", 60},
          std::tuple{"DATA_EMISSAO", "Emissão", 75}, std::tuple{"VALOR_TOTAL", "Valor ", 80},
          std::tuple{"CHAVE_ACESSO", "Chave de Acesso", 290}}) {
        auto* col = DBGrid_Documentos->Columns.Add();
        col->FieldName = QLatin1String(campo);
        // The titles hold accents, as in "Espécie", and are decoded as UTF-8; the field names
        // above are plain ASCII, for which Latin-1 is enough.
        col->Title.Caption = QString::fromUtf8(titulo);
        col->Width = largura;
    }
    auto* painel = new ui::Panel(this, QStringLiteral("Panel_Botoes_Documentos"), TS_Documentos);
    painel->SetBounds(664, 0, 90, 60);
    B_Adiciona_Documento = new ui::SpeedButton(this, QStringLiteral("B_Adiciona_Documento"), painel);
    B_Adiciona_Documento->SetCaption(QStringLiteral("A&diciona"));
    B_Adiciona_Documento->SetHint(QStringLiteral("Adiciona Título"));
    B_Adiciona_Documento->SetBounds(4, 4, 80, 21);
    B_Exclui_Documento = new ui::SpeedButton(this, QStringLiteral("B_Exclui_Documento"), painel);
    B_Exclui_Documento->SetCaption(QStringLiteral("E&xclui"));
    B_Exclui_Documento->SetHint(QStringLiteral("Exclui Título"));
    B_Exclui_Documento->SetBounds(4, 30, 80, 21);
    B_Adiciona_Documento->OnClick = [this](ui::Component&) { B_Adiciona_DocumentoClick(); };
    B_Exclui_Documento->OnClick = [this](ui::Component&) { B_Exclui_DocumentoClick(); };

    // The referenced note's lookup and the coupon search beside their edits.
    SB_Nota_Referenciada = new ui::SpeedButton(this, QStringLiteral("SB_Nota_Referenciada"), Panel_NotaReferenciada);
    // With the edit at left 100 and width 60, the button starts at 161 and ends at 181, and the
    // issue date beside it moves to 185, leaving a gap of 4. The coupon row below does the same
    // with a gap of 6.
    SB_Nota_Referenciada->SetBounds(DBE_Numero_Nota_Referenciada->Left() + DBE_Numero_Nota_Referenciada->Width() + 1,
                                    DBE_Numero_Nota_Referenciada->Top(), 20, 21);
    SB_Nota_Referenciada->SetCaption(QStringLiteral("..."));
    DBT_Data_Emissao_Referenciada->SetLeft(SB_Nota_Referenciada->Left() + 24);
    SB_Cupom = new ui::SpeedButton(this, QStringLiteral("SB_Cupom"), Panel_CupomFiscal);
    SB_Cupom->SetBounds(DBE_Numero_Cupom_Fiscal->Left() + DBE_Numero_Cupom_Fiscal->Width() + 1, DBE_Numero_Cupom_Fiscal->Top(), 20,
                        21);
    SB_Cupom->SetCaption(QStringLiteral("..."));
    DBE_Data_Emissao_Cupom->SetLeft(SB_Cupom->Left() + 26);
    SB_Nota_Referenciada->OnClick = [this](ui::Component&) { SB_Nota_ReferenciadaClick(); };
    SB_PDV->OnClick = [this](ui::Component&) { SB_PDVClick(); };
    SB_Cupom->OnClick = [this](ui::Component&) { SB_CupomClick(); };
    DBE_Numero_Nota_Referenciada->OnExit = [this](ui::Component&) { DBE_Numero_Nota_ReferenciadaExit(); };
    DBE_Codigo_PDV->OnExit = [this](ui::Component&) { DBE_Codigo_PDVExit(); };
    DBE_Numero_Cupom_Fiscal->OnExit = [this](ui::Component&) { DBE_Numero_Cupom_FiscalExit(); };
    // F3 follows a different rule in these three edits: here the note must be in edit and the
    // button enabled, the ECF needs its button visible, and the coupon asks for nothing.
    DBE_Numero_Nota_Referenciada->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState shift) {
        if (key != ui::VK_F3 || shift != 0) return;
        if (!detalhe::EmEdicao(&lista_->Q_Nota_Saida) || !SB_Nota_Referenciada->Enabled()) return;
        key = 0;
        SB_Nota_ReferenciadaClick();
    };
    DBE_Codigo_PDV->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState shift) {
        if (key != ui::VK_F3 || shift != 0 || !SB_PDV->Visible()) return;
        key = 0;
        SB_PDVClick();
    };
    DBE_Numero_Cupom_Fiscal->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState shift) {
        if (key != ui::VK_F3 || shift != 0) return;
        key = 0;
        SB_CupomClick();
    };
    // A number typed by hand is a new choice: the note found for the previous one no longer holds.
    DBE_Numero_Cupom_Fiscal->OnKeyPress = [this](ui::Control&, QChar& key) {
        // The exit check passes this id to kCupons as a filter, so one left from an earlier choice
        // would tie the new number to the old note.
        if (key.isDigit() && detalhe::EmEdicao(&lista_->Q_Nota_Saida))
            Nota().FieldByName(QStringLiteral("ID_NOTA_FISCAL_REFERENCIA"))->Clear();
    };
}

// The parameter is set only here, so the list does not follow the note by itself. Call this
// whenever another note becomes current or the rows in the table have changed.
void TF_Nota_Avulsa_Detalhe::AbreDocumentos() {
    Q_NotaSaidaDocumentos.Close();
    Q_NotaSaidaDocumentos.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    Q_NotaSaidaDocumentos.Open();
}

// Common end of the note lookup, the typed number and the coupon search: copies the identifying
// data of the note with this id into the reference fields. Returns false, with the note untouched,
// when no row has the id, which includes a null id.
bool TF_Nota_Avulsa_Detalhe::PreencheNotaReferenciada(const QVariant& idNotaFiscal) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral("SELECT ESPECIE, SERIE, NOTA_SAIDA, ID_NOTA_FISCAL, DATA_EMISSAO FROM VELDA_MAT.NOTA_SAIDA "
                                    "WHERE ID_NOTA_FISCAL = :id"));
    Q->ParamByName(QStringLiteral("id"))->SetValue(idNotaFiscal);
    Q->Open();
    // Tested before the note is put into edit, so a search that finds nothing does not start a
    // change.
    if (Q->IsEmpty()) return false;
    data::Dataset& n = Nota();
    // The typed number and the coupon paths come here with the note already in edit; a click on
    // SB_Nota_Referenciada makes no such check, so choosing a row there starts the edit.
    if (!detalhe::EmEdicao(&lista_->Q_Nota_Saida)) n.Edit();
    // Target field first, source column second. All five are written together, so species, series,
    // number, id and date describe the same note.
    for (const auto& [destino, origem] :
         {std::pair{"ESPECIE_REFERENCIADA", "ESPECIE"}, std::pair{"SERIE_REFERENCIADA", "SERIE"},
          std::pair{"NUMERO_NOTA_REFERENCIADA", "NOTA_SAIDA"}, std::pair{"ID_NOTA_FISCAL_REFERENCIA", "ID_NOTA_FISCAL"},
          std::pair{"DATA_EMISSAO_REFERENCIADA", "DATA_EMISSAO"}})
        n.FieldByName(QLatin1String(destino))->SetValue(Q->FieldByName(QLatin1String(origem))->Value());
    return true;
}

// ---- Referenced note --------------------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::SB_Nota_ReferenciadaClick() {
    if (DBE_Numero_Nota_Referenciada->CanFocus()) DBE_Numero_Nota_Referenciada->SetFocus();
    data::Dataset& n = Nota();
    // The select below reads its CNPJ list from VELDA.CLAUSULA_IN under key 0. The key is emptied
    // first, so that a value from an earlier search does not bring in another client's notes.
    LimpaClausulaIn(0);
    InsereClausulaIn(0, BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("CGC"), QStringLiteral("CODIGO_CLIENTE"),
                                        n.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value())
                            .toString());
    // Read only by the lookup; inside the note's save transaction it goes with that one.
    Data_Base().CommitAtOnce();
    // A note matches through its client, by the client's own CNPJ or that of its head office, or
    // through its supplier. The left joins keep notes that have just one of the two. Notes without
    // ID_NOTA_FISCAL are left out because that id, column 8, is the result. The text ends in a
    // line break so that further conditions can be appended.
    QString sql = QStringLiteral(
        "SELECT NS.ESPECIE \"Espécie\", NS.SERIE \"Série\", NS.NOTA_SAIDA \"Nota Saída\", NS.DATA_SAIDA \"Data Saída\",\n"
        "       NS.DATA_EMISSAO \"Data Emissão\", NS.VALOR_TOTAL \"Valor Total\", NS.CODIGO_EMPRESA \"Codigo Empresa\",\n"
        "       NS.ID_NOTA_FISCAL \"Id Nota\"\n"
        "  FROM VELDA_MAT.NOTA_SAIDA NS\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NS.CODIGO_FORNECEDOR\n"
        " WHERE NS.CODIGO_EMPRESA = VELDA.PKG_VELDA.GET_EMPRESA\n"
        "   AND NVL(NS.SITUACAO, ' ') NOT IN ('C', 'R') AND NS.ID_NOTA_FISCAL IS NOT NULL\n"
        "   AND (C.CGC IN (SELECT CARACTER FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "     OR C.CGC_MATRIZ IN (SELECT CARACTER FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "     OR F.CGC IN (SELECT CARACTER FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0))\n");
    ValoresPesquisa valores;
    // The condition and its value are added together: a series already typed narrows the list, and
    // with none typed the text has no :serie to bind. ORDER BY has to come after this.
    if (!n.FieldByName(QStringLiteral("SERIE_REFERENCIADA"))->AsString().isEmpty()) {
        sql += QStringLiteral("   AND NS.SERIE = :serie\n");
        valores.push_back({QStringLiteral("serie"), n.FieldByName(QStringLiteral("SERIE_REFERENCIADA"))->AsString()});
    }
    sql += QStringLiteral(" ORDER BY NS.SERIE");
    // A larger dialog for this lookup, given back its size and places afterwards whatever happens.
    TF_PesquisaGlobal2& p = *F_PesquisaGlobal2;
    // The dialog is shared with the ECF and coupon lookups, which would otherwise open at this
    // size. The measures are taken as the object is built, before the setters below, and its
    // destructor puts them back on each return and on an exception. Keep the declaration above the
    // first setter.
    struct Medidas {
        TF_PesquisaGlobal2& p;
        int altura, largura, busca, botao;
        ~Medidas() {
            p.SetHeight(altura);
            p.SetWidth(largura);
            p.Word_Search->SetWidth(busca);
            p.BotaoPesquisa->SetLeft(botao);
        }
    } medidas{p, p.Height(), p.Width(), p.Word_Search->Width(), p.BotaoPesquisa->Left()};
    p.SetHeight(513);
    p.SetWidth(693);
    p.Word_Search->SetWidth(439);
    p.BotaoPesquisa->SetLeft(591);
    QVariant id;
    p.Open(sql, valores, 8, id, pgWordSearch, 2, 3);
    // Null means nothing was chosen; the reference fields stay as they were.
    if (id.isNull()) return;
    if (!PreencheNotaReferenciada(id)) {
        ui::MessageDlg(QStringLiteral("Erro ao buscar dados da nota"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        if (DBE_Numero_Nota_Referenciada->CanFocus()) DBE_Numero_Nota_Referenciada->SetFocus();
    }
}

// Finds the note for a number typed by hand. The number needs its species and series to be looked
// up, and the rest is filled in as if the note had been picked from the list.
void TF_Nota_Avulsa_Detalhe::DBE_Numero_Nota_ReferenciadaExit() {
    if (!detalhe::EmEdicao(&lista_->Q_Nota_Saida)) return;
    data::Dataset& n = Nota();
    // An emptied number takes the id and the date with it, so they do not go on pointing to the
    // former note. Species and series stay for the next number.
    if (n.FieldByName(QStringLiteral("NUMERO_NOTA_REFERENCIADA"))->AsString().trimmed().isEmpty()) {
        n.FieldByName(QStringLiteral("ID_NOTA_FISCAL_REFERENCIA"))->Clear();
        n.FieldByName(QStringLiteral("DATA_EMISSAO_REFERENCIADA"))->Clear();
        return;
    }
    const QString especie = n.FieldByName(QStringLiteral("ESPECIE_REFERENCIADA"))->AsString().trimmed();
    const QString serie = n.FieldByName(QStringLiteral("SERIE_REFERENCIADA"))->AsString().trimmed();
    // Species is asked for before series, in the order of the message checks; both are needed as
    // keys of the search below.
    if (especie.isEmpty())
        Recusa(QStringLiteral("A espécie da nota de referência deve ser informada."), ui::mtInformation, DBE_Especie_Referenciada);
    if (serie.isEmpty())
        Recusa(QStringLiteral("A série da nota de referência deve ser informada."), ui::mtInformation, DBE_Serie_Referenciada);
    auto Q = std::make_unique<data::Query>(&Data_Base());
    // The series is compared as a number, so a stored '001' matches a typed 1. The number is bound
    // as a number too, while the species is compared as trimmed text.
    Q->SQL().SetText(QStringLiteral("SELECT ID_NOTA_FISCAL FROM VELDA_MAT.NOTA_SAIDA\n"
                                    " WHERE CODIGO_EMPRESA = :empresa AND NOTA_SAIDA = :numero AND ESPECIE = :especie\n"
                                    "   AND TO_NUMBER(SERIE) = :serie"));
    Q->ParamByName(QStringLiteral("empresa"))->SetValue(n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q->ParamByName(QStringLiteral("numero"))->SetAsFloat(n.FieldByName(QStringLiteral("NUMERO_NOTA_REFERENCIADA"))->AsFloat());
    Q->ParamByName(QStringLiteral("especie"))->SetAsString(especie);
    Q->ParamByName(QStringLiteral("serie"))->SetAsFloat(n.FieldByName(QStringLiteral("SERIE_REFERENCIADA"))->AsFloat());
    Q->Open();
    // The order of the tests matters: the field is read only when there is a row. A row with a
    // null id ends in the same message, since PreencheNotaReferenciada finds nothing for it.
    if (Q->IsEmpty() || !PreencheNotaReferenciada(Q->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value())) {
        ui::MessageDlg(QStringLiteral("Nota de Referência não encontrada!"), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        if (DBE_Numero_Nota_Referenciada->CanFocus()) DBE_Numero_Nota_Referenciada->SetFocus();
    }
}

// ---- ECF and coupon ---------------------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::SB_PDVClick() {
    if (DBE_Codigo_PDV->CanFocus()) DBE_Codigo_PDV->SetFocus();
    QVariant codigo;
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT CODIGO_PDV \"Código\", NOME_PDV \"Nome\", MODELO \"Modelo\",\n"
                                           "       NUMERO_SERIE \"Numero de Série\"\n"
                                           "  FROM VELDA_FIN.PDV WHERE CODIGO_EMPRESA = :empresa ORDER BY CODIGO_PDV"),
                            {{QStringLiteral("empresa"), Nota().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()}}, 1,
                            codigo, pgWordSearch, 1, 2);
    // The list may be opened on a note that is only viewed; the choice is then dropped here.
    if (codigo.isNull() || !detalhe::EmEdicao(&lista_->Q_Nota_Saida)) return;
    Nota().FieldByName(QStringLiteral("CODIGO_PDV"))->SetValue(codigo);
    // The field was set from code, so the exit check is called directly to bring in the key and
    // the name belonging to the code.
    DBE_Codigo_PDVExit();
}

// Turns the typed ECF code into SEQUENCIAL_PDV and NOME_PDV. The coupon searches filter by
// SEQUENCIAL_PDV, not by the code, so they depend on this having run.
void TF_Nota_Avulsa_Detalhe::DBE_Codigo_PDVExit() {
    if (!detalhe::EmEdicao(&lista_->Q_Nota_Saida)) return;
    data::Dataset& n = Nota();
    const QString codigo = n.FieldByName(QStringLiteral("CODIGO_PDV"))->AsString().trimmed();
    // Without a code the key and name are cleared, or the coupon search would go on using the
    // former ECF.
    if (codigo.isEmpty()) {
        n.FieldByName(QStringLiteral("SEQUENCIAL_PDV"))->Clear();
        n.FieldByName(QStringLiteral("NOME_PDV"))->Clear();
        return;
    }
    // The code is looked up within the note's company, the same restriction the ECF list applies.
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_PDV, NOME_PDV FROM VELDA_FIN.PDV WHERE CODIGO_EMPRESA = :empresa "
                                    "AND CODIGO_PDV = :codigo"));
    Q->ParamByName(QStringLiteral("empresa"))->SetValue(n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q->ParamByName(QStringLiteral("codigo"))->SetAsString(codigo);
    Q->Open();
    // An unknown code clears the key and name before the message is shown, so they never describe
    // a different ECF from the one typed. The code itself stays in the field to be corrected.
    if (Q->IsEmpty()) {
        n.FieldByName(QStringLiteral("SEQUENCIAL_PDV"))->Clear();
        n.FieldByName(QStringLiteral("NOME_PDV"))->Clear();
        Recusa(QStringLiteral("ATENÇÃO: Equipamento ECF não cadastro. Por favor verifique!"), ui::mtWarning, DBE_Codigo_PDV);
    }
    n.FieldByName(QStringLiteral("SEQUENCIAL_PDV"))->SetValue(Q->FieldByName(QStringLiteral("SEQUENCIAL_PDV"))->Value());
    n.FieldByName(QStringLiteral("NOME_PDV"))->SetValue(Q->FieldByName(QStringLiteral("NOME_PDV"))->Value());
}

// Lists the coupons of the ECF from the given date on and takes the chosen one as the referenced
// note. Besides the button and F3, the exit check comes here when a number fits several coupons.
void TF_Nota_Avulsa_Detalhe::SB_CupomClick() {
    data::Dataset& n = Nota();
    if (DBE_Numero_Cupom_Fiscal->CanFocus()) DBE_Numero_Cupom_Fiscal->SetFocus();
    // Taken once, before the dialog opens, and used for both the clearing and the writing. A
    // viewed note can therefore be searched without being changed.
    const bool editando = detalhe::EmEdicao(&lista_->Q_Nota_Saida);
    // Cleared before the checks and the dialog, so a search that is refused or cancelled leaves
    // the coupon number empty.
    if (editando) n.FieldByName(QStringLiteral("NUMERO_CUPOM_FISCAL"))->Clear();
    // The check looks at the code shown in the edit, while the search uses the SEQUENCIAL_PDV that
    // the ECF's exit check stored in the note.
    const QString pdv = DBE_Codigo_PDV->Text().trimmed();
    if (pdv.isEmpty() || pdv == QLatin1String("0")) {
        ui::MessageBox(QStringLiteral("Informe o PDV para realizar a pesquisa dos cupons!"), Caption());
        return;
    }
    // The date is a lower bound, not an exact match: kCupons drops the time of day and takes that
    // day and later ones. For the 10th it lists coupons of the 10th, whatever their hour, and of
    // the 11th onwards.
    if (n.FieldByName(QStringLiteral("DATA_EMISSAO_CUPOM_FISCAL"))->IsNull()) {
        ui::MessageBox(QStringLiteral("Informe a data de emissão realizar a pesquisa dos cupons!"), Caption());
        return;
    }
    QVariant id;
    // Number and id both go in as 0, which turns those two filters off, so the list shows every
    // coupon of the ECF from the date on. Column 6 of kCupons is the note id.
    F_PesquisaGlobal2->Open(QLatin1String(kCupons),
                            {{QStringLiteral("sequencial_pdv"), n.FieldByName(QStringLiteral("SEQUENCIAL_PDV"))->Value()},
                             {QStringLiteral("data_emissao"), n.FieldByName(QStringLiteral("DATA_EMISSAO_CUPOM_FISCAL"))->Value()},
                             {QStringLiteral("numero"), 0},
                             {QStringLiteral("id_nota_fiscal"), 0}},
                            6, id, pgWordSearch, 2, 3);
    if (id.isNull() || !editando) return;
    // The coupon number is read back from NUMERO_NOTA_REFERENCIADA, which PreencheNotaReferenciada
    // has just filled with the number of the note. The issue date of the coupon is left as typed.
    if (PreencheNotaReferenciada(id))
        n.FieldByName(QStringLiteral("NUMERO_CUPOM_FISCAL"))->SetValue(n.FieldByName(QStringLiteral("NUMERO_NOTA_REFERENCIADA"))->Value());
}

// Checks a coupon number against the same select as the list. No match clears the number, one
// match fills in the referenced note, and several send the user to the list.
void TF_Nota_Avulsa_Detalhe::DBE_Numero_Cupom_FiscalExit() {
    if (!detalhe::EmEdicao(&lista_->Q_Nota_Saida)) return;
    data::Dataset& n = Nota();
    const QString numero = n.FieldByName(QStringLiteral("NUMERO_CUPOM_FISCAL"))->AsString().trimmed();
    // Empty and 0 mean that no coupon is given. A 0 must not reach the select either, where it
    // would match coupons of all numbers.
    if (numero.isEmpty() || numero == QLatin1String("0")) return;
    const QString pdv = DBE_Codigo_PDV->Text().trimmed();
    if (pdv.isEmpty() || pdv == QLatin1String("0")) {
        ui::MessageDlg(QStringLiteral("Informe o PDV para realizar a pesquisa do cupom!"), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    if (n.FieldByName(QStringLiteral("DATA_EMISSAO_CUPOM_FISCAL"))->IsNull()) {
        ui::MessageDlg(QStringLiteral("Informe a data de emissão realizar a pesquisa do cupom!"), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QLatin1String(kCupons));
    Q.ParamByName(QStringLiteral("sequencial_pdv"))->SetValue(n.FieldByName(QStringLiteral("SEQUENCIAL_PDV"))->Value());
    Q.ParamByName(QStringLiteral("data_emissao"))->SetValue(n.FieldByName(QStringLiteral("DATA_EMISSAO_CUPOM_FISCAL"))->Value());
    // Here the two filters carry values. When a coupon was just chosen from the list, its note id
    // is still in the note and narrows the search to that one, even if other coupons share the
    // number. A digit typed since then has cleared the id.
    Q.ParamByName(QStringLiteral("numero"))->SetAsFloat(n.FieldByName(QStringLiteral("NUMERO_CUPOM_FISCAL"))->AsFloat());
    Q.ParamByName(QStringLiteral("id_nota_fiscal"))->SetAsFloat(n.FieldByName(QStringLiteral("ID_NOTA_FISCAL_REFERENCIA"))->AsFloat());
    Q.Open();
    int linhas = 0;
    // Counts by walking through the rows, which leaves the query at its end; the single-match
    // branch has to go back to the first row before reading from it.
    for (Q.First(); !Q.Eof(); Q.Next()) ++linhas;
    if (linhas == 0) {
        ui::MessageDlg(QStringLiteral("Não foi encontrado o Cupom Fiscal informado, clique no botão para realizar a pesquisa!"),
                       ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        // The number is cleared and the edit focused again, so a coupon that was not found does
        // not stay in the note.
        n.FieldByName(QStringLiteral("NUMERO_CUPOM_FISCAL"))->Clear();
        if (DBE_Numero_Cupom_Fiscal->CanFocus()) DBE_Numero_Cupom_Fiscal->SetFocus();
        return;
    }
    // The coupon number typed is kept as it is; just the reference fields are written from the
    // note found.
    if (linhas == 1) {
        Q.First();
        PreencheNotaReferenciada(Q.FieldByName(QStringLiteral("Id Nota"))->Value());
        return;
    }
    ui::MessageDlg(QStringLiteral("Foram encontrados ") + QString::number(linhas) +
                       QStringLiteral(" Cupons Fiscais com o número informado!"),
                   ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
    // SB_CupomClick starts again with both filters at 0, so the list that opens holds all coupons
    // of the ECF from the date on, not just the ones counted here.
    n.FieldByName(QStringLiteral("NUMERO_CUPOM_FISCAL"))->Clear();
    SB_CupomClick();
}

// ---- Referenced documents ---------------------------------------------------------------------------------

void TF_Nota_Avulsa_Detalhe::B_Adiciona_DocumentoClick() {
    if (!B_Adiciona_Documento->Enabled()) return;
    // Runs before the note's sequence is read for the dialog, so the dialog gets the value the
    // note has after this step.
    GravaSeEditando();
    auto* dialogo = new TF_Nota_Avulsa_Detalhe_Documentos_Referenciados(this);
    F_Nota_Avulsa_Detalhe_Documentos_Referenciados = dialogo;
    // Frees the dialog and reads the list again, on a normal close and when ShowModal throws. The
    // refresh is wrapped because an exception leaving a destructor ends the program; a refresh
    // that fails therefore goes unreported. It is declared before the dialog is filled and shown,
    // so both steps are covered.
    struct Libera {
        TF_Nota_Avulsa_Detalhe_Documentos_Referenciados* dialogo;
        TF_Nota_Avulsa_Detalhe* tela;
        ~Libera() {
            dialogo->Free();
            try {
                tela->AbreDocumentos();
            } catch (...) {
            }
        }
    } libera{dialogo, this};
    // The dialog attaches its documents to the note through this sequence, so it must be set
    // before ShowModal, which returns only when the dialog is closed.
    dialogo->vSeqeuncialNotaSaida = Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat();
    dialogo->ShowModal();
}

void TF_Nota_Avulsa_Detalhe::B_Exclui_DocumentoClick() {
    if (!B_Exclui_Documento->Enabled()) return;
    GravaSeEditando();
    // The empty list is tested first, so no question is asked when there is no row to delete.
    if (!Q_NotaSaidaDocumentos.IsEmpty() &&
        ui::MessageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
        // Gone at once, whatever becomes of the note's own save.
        data::Query Q(&Data_Base());
        // In Oracle a COMMIT ends the whole transaction of the session, not just this delete.
        // Anything still pending on the same connection is made permanent with it, so this must
        // not be called in the middle of another save.
        Q.SQL().SetText(QStringLiteral("BEGIN\n"
                                       "  DELETE FROM VELDA_MAT.NOTA_SAIDA_DOCUMENTOS WHERE ID_NOTA_SAIDA_DOCUMENTOS = :id;\n"
                                       "  COMMIT;\n"
                                       "END;"));
        // The id comes from the current row of the list's query, so the list must stay open and on
        // the same row until this point.
        Q.ParamByName(QStringLiteral("id"))->SetValue(Q_NotaSaidaDocumentos.FieldByName(QStringLiteral("ID_NOTA_SAIDA_DOCUMENTOS"))->Value());
        Q.ExecSQL();
    }
    // Reopened whether or not a row was deleted. AfterOpen runs again with it, so the delete
    // button is disabled once the last row is gone.
    AbreDocumentos();
}
