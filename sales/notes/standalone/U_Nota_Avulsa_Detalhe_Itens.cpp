// Stand-alone note detail: the "Itens" tab, its item dataset and the item operations that open the
// item detail.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe.h"
#include "sales/notes/standalone/item/U_Nota_Avulsa_Detalhe_Item.h"

namespace {

// The columns the update object stores.
const char* const kColunasGravadas[] = {
    "SEQUENCIAL_NOTA_SAIDA", "DESCRICAO", "QUANTIDADE", "VALOR_UNITARIO", "VALOR_UNITARIO_PAUTA", "VALOR_TOTAL", "INSS",
    "IRRF", "ISS", "IPI", "ICMS", "CODIGO_UNIDADE_MEDIDA", "CODIGO_SITUACAO_TRIBUTARIA", "PESO", "CODIGO_PRODUTO",
    "SEQUENCIAL_PRODUTO", "REDUCAO_BASE_ICMS", "DESCONTO_PERCENTUAL", "DESCONTO_VALOR", "DESPESAS_ACESSORIAS", "IPI_VALOR",
    "TIPO", "CODIGO_NATUREZA_OPERACAO", "ID_BEM", "ID_TIPO_BAIXA_BEM", "OBSERVACAO_BAIXA_BEM", "CODIGO_OBJETO_CUSTO_BEM",
    "ID_LOCAL_BEM", "RESPONSAVEL_BEM", "OBSERVACAO_LOCAL_BEM", "CODIGO_MATERIAL", "SITUACAO_TRIBUTARIA_IPI",
    "BASE_CALCULO_ICMS", "ALIQUOTA_ICMS_NFE", "VALOR_ICMS_NFE", "BASE_CALCULO_IPI", "ALIQUOTA_IPI_NFE", "VALOR_IPI_NFE",
    "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "SITUACAO_TRIBUTARIA_PIS", "BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS",
    "VALOR_PIS_NFE", "SITUACAO_TRIBUTARIA_COFINS", "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS",
    "VALOR_COFINS_NFE", "MODALIDADE_ICMS_ST", "MODALIDADE_ICMS", "ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST",
    "CODIGO_ALMOXARIFADO", "CODIGO_PRODUTO_ANP", "DESCRICAO_PRODUTO_ANP", "UF_CONSUMO", "ID_NATUREZA_RECEITA_PIS_COFINS",
    "ID_OBSERVACAO_PIS_COFINS", "BASE_CALCULO_ISS", "VALOR_ISS", "IVA_INCISO", "CODIGO_NCM",
    "BASE_CALCULO_ICMS_UF_DESTINO", "ALIQUOTA_ICMS_INTER", "ALIQ_ICMS_INTERNA_UF_DESTINO", "PERCENTUAL_COMBATE_POBREZA",
    "PERCENTUAL_ICMS_INTER_PART", "VALOR_COMBATE_POBREZA", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_ICMS_INTER_UF_REM",
    "ALIQ_INT_REDUCAO_DEST_DIFAL", "FORMA_CALCULO_DIFAL", "ALIQUOTA_CREDITO_PRESUMIDO_MT", "NUMERO_DRAWNBACK",
    "FORMATO_ICMS_ST_RETIDO", "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO",
    "VALOR_ICMS_ST_RETIDO", "ALIQUOTA_DESONERACAO", "VALOR_DESONERACAO", "MOTIVO_DESONERACAO_ICMS",
    "COD_AJUSTE_ICMS_DESONERADO", "ICMS_DIFERIDO", "ALIQUOTA_CREDITO_PRESUMIDO", "ALIQUOTA_RETENCAO",
    "COD_AJUSTE_CREDITO_PRESUMIDO", "ID_HISTORICO_CRED_PRESUMIDO", "COD_AJUSTE_PRESUMIDO_APURACAO", "QBCMONORETEN",
    "ADREMICMSRETEN", "VICMSMONORETEN", "VICMSMONOOP", "VICMSMONODIF", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
    "PERCENTUAL_DESTINO", "PERCENTUAL_INDICE_MISTURA", "OPERACAO_ST_DIEF"};
// Flags stored as 0 when empty, and the ad-rem reason stored as 9.
const char* const kFlagsZero[] = {"POSSUI_RESOLUCAO_ICMS_SEFAZ", "BASE_ICMS_MANUAL", "BASE_ICMS_ST_MANUAL",
                                  "BASE_PIS_MANUAL", "BASE_COFINS_MANUAL"};

// Builds the column list and the value list in step, so each name stays paired with its parameter.
// "PESO" adds PESO and :PESO; "BASE_PIS_MANUAL" adds BASE_PIS_MANUAL and NVL(:BASE_PIS_MANUAL, 0).
// The parameters bear the dataset's field names, so a column added to the arrays must also be a
// field of the item query.
QString SqlInsere() {
    QStringList colunas{QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO")};
    QStringList valores{QStringLiteral(":SEQUENCIAL_ITEM_NOTA_SERVICO")};
    for (const char* c : kColunasGravadas) {
        colunas << QString::fromLatin1(c);
        valores << QLatin1Char(':') + QString::fromLatin1(c);
    }
    for (const char* c : kFlagsZero) {
        colunas << QString::fromLatin1(c);
        valores << QStringLiteral("NVL(:%1, 0)").arg(QString::fromLatin1(c));
    }
    colunas << QStringLiteral("MOTREDADREM");
    valores << QStringLiteral("NVL(:MOTREDADREM, 9)");
    // The two texts go in with a single arg call, which fills both places in one pass.
    return QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (%1)\nVALUES (%2)")
        .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

// Uses the same arrays as SqlInsere, so an inserted and a changed item store the same columns.
// Each %1 is filled in both places: "PESO" becomes PESO = :PESO. The key is not among the
// assignments; the row is found by its OLD_ value, the one read from the database.
QString SqlModifica() {
    QStringList sets;
    for (const char* c : kColunasGravadas) sets << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(c));
    for (const char* c : kFlagsZero) sets << QStringLiteral("%1 = NVL(:%1, 0)").arg(QString::fromLatin1(c));
    sets << QStringLiteral("MOTREDADREM = NVL(:MOTREDADREM, 9)");
    return QStringLiteral("UPDATE VELDA_MAT.ITEM_NOTA_SERVICO SET %1\n WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :OLD_SEQUENCIAL_ITEM_NOTA_SERVICO")
        .arg(sets.join(QStringLiteral(",\n       ")));
}

}  // namespace

// Prepares the item dataset with its update object and events, then the grid, the buttons and the
// item screen. The joined descriptions serve display only and are not among the stored columns.
// CONTADOR counts the note's items up to the current key: keys 40, 52 and 57 show as 1, 2 and 3,
// and once 52 is gone 57 shows as 2 at the next opening.
void TF_Nota_Avulsa_Detalhe::CriaItens() {
    // The whole description is kept: a cut one would be stored back cut by the item's save.
    Q_Item_Servico.SQL().SetText(QStringLiteral(
        "SELECT I.*,\n"
        "       (SELECT COUNT(*) FROM VELDA_MAT.ITEM_NOTA_SERVICO X WHERE X.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
        "           AND X.SEQUENCIAL_ITEM_NOTA_SERVICO <= I.SEQUENCIAL_ITEM_NOTA_SERVICO) CONTADOR,\n"
        "       U.DESCRICAO UNIDADE_MEDIDA, ST.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA,\n"
        "       UPPER(N.NOME) DESCRICAO_NATUREZA_OPERACAO,\n"
        "       SI.DESCRICAO DESCRICAO_SITUACAO_IPI, SP.DESCRICAO DESCRICAO_SITUACAO_PIS, SC.DESCRICAO DESCRICAO_SITUACAO_COFINS,\n"
        "       B.CODIGO_BEM, B.DESCRICAO DESC_BEM, TB.DESCRICAO DESC_TIPO_BAIXA, OC.DESCRICAO DESC_OBJETO_CUSTO,\n"
        "       LC.DESCRICAO DESC_LOCAL, A.DESCRICAO DESCRICAO_ALMOXARIFADO,\n"
        "       P.ID_CLASSIFICACAO_FISCAL, CF.UNIDADE_TRIBUTAVEL\n"
        "  FROM VELDA_MAT.ITEM_NOTA_SERVICO I\n"
        "  LEFT JOIN VELDA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = I.CODIGO_UNIDADE_MEDIDA\n"
        "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA\n"
        "  LEFT JOIN VELDA_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO\n"        "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI AND SI.OPERACAO = 'S'\n"
        "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP\n"
        "         ON SP.CODIGO_SITUACAO_PIS_COFINS = I.SITUACAO_TRIBUTARIA_PIS AND SP.OPERACAO = 'S'\n"
        "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SC\n"
        "         ON SC.CODIGO_SITUACAO_PIS_COFINS = I.SITUACAO_TRIBUTARIA_COFINS AND SC.OPERACAO = 'S'\n"
        "  LEFT JOIN VELDA_FIS.BEM B ON B.ID_BEM = I.ID_BEM\n"
        "  LEFT JOIN VELDA_FIS.TIPO_BAIXA_BEM TB ON TB.ID_TIPO_BAIXA_BEM = I.ID_TIPO_BAIXA_BEM\n"
        "  LEFT JOIN VELDA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = I.CODIGO_OBJETO_CUSTO_BEM\n"
        "  LEFT JOIN VELDA_FIS.LOCAL LC ON LC.ID_LOCAL = I.ID_LOCAL_BEM\n"
        "  LEFT JOIN VELDA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO\n"
        "  LEFT JOIN VELDA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO\n"
        "  LEFT JOIN VELDA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        " ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO"));
    // A posted row stays in memory until ApplyUpdates sends it through the update object. The
    // query joins many tables, so the three statements below tell which table is written and by
    // which key.
    Q_Item_Servico.SetCachedUpdates(true);
    Upd_Item_Servico.InsertSQL().SetText(SqlInsere());
    Upd_Item_Servico.ModifySQL().SetText(SqlModifica());
    Upd_Item_Servico.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :OLD_SEQUENCIAL_ITEM_NOTA_SERVICO"));
    Q_Item_Servico.SetUpdateObject(&Upd_Item_Servico);
    Q_Item_Servico.AfterInsert = [this](data::Dataset& d) { Q_Item_ServicoAfterInsert(d); };
    Q_Item_Servico.BeforePost = [this](data::Dataset& d) { Q_Item_ServicoBeforePost(d); };
    Q_Item_Servico.BeforeDelete = [this](data::Dataset& d) { Q_Item_ServicoBeforeDelete(d); };
    // After a post the item is applied at once, inside the item screen's save transaction.
    Q_Item_Servico.AfterPost = [this](data::Dataset&) {
        // Tells that a post took place. ItemOperacao sets it to 0 before each operation and a
        // cancelled edit sets it back to 0.
        gravou = 1;
        Q_Item_Servico.ApplyUpdates();
        // After a post the taxes are generated only for a company whose country code is "55"; the
        // delete event below calls the same method without that test.
        if (CodigoPaisEmpresa() == QLatin1String("55")) GerarTributacaoNota(0);
    };
    Q_Item_Servico.AfterCancel = [this](data::Dataset&) { gravou = 0; };
    Q_Item_Servico.AfterDelete = [this](data::Dataset&) { GerarTributacaoNota(0); };

    DBGrid_Itens = new ui::DBGrid(this, QStringLiteral("DBGrid_Itens"), TS_Itens);
    DBGrid_Itens->SetBounds(0, 0, 660, 440);
    DBGrid_Itens->SetDataSource(&DS_Item_Servico);
    // Nothing is typed in the grid: items change through the item screen, and RegrasItem checks
    // them only while that screen is showing.
    DBGrid_Itens->SetReadOnly(true);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& k : {Coluna{"CONTADOR", "Item", 35}, Coluna{"DESCRICAO", "Descrição", 180},
                            Coluna{"QUANTIDADE", "Quantidade", 70}, Coluna{"PESO", "Peso", 70},
                            Coluna{"VALOR_UNITARIO", "Valor Unitário", 90}, Coluna{"VALOR_UNITARIO_PAUTA", "Valor Unit. Pauta", 90},
                            Coluna{"DESPESAS_ACESSORIAS", "Despesas Acessórias", 80}, Coluna{"DESCONTO_VALOR", "Descontos", 70},
                            Coluna{"VALOR_TOTAL", "Valor Total", 80}, Coluna{"CODIGO_NATUREZA_OPERACAO", "CFOP", 50},
                            Coluna{"INSS", "INSS", 45}, Coluna{"IRRF", "IRRF", 45}, Coluna{"ISS", "ISS", 45},
                            Coluna{"IPI", "IPI", 45}, Coluna{"ICMS", "ICMS", 55}, Coluna{"REDUCAO_BASE_ICMS", "Redução", 55}}) {
        auto* col = DBGrid_Itens->Columns.Add();
        col->FieldName = QString::fromLatin1(k.campo);
        // The titles hold accented letters in UTF-8, while the field names are plain ASCII.
        col->Title.Caption = QString::fromUtf8(k.titulo);
        col->Width = k.largura;
    }
    auto* painel = new ui::Panel(this, QStringLiteral("Panel_Botoes_Item"), TS_Itens);
    painel->SetBounds(664, 0, 90, 90);
    // Creates a button and ties it to an operation code: 0 adds, 1 changes, 2 deletes. The handler
    // keeps its own copy of the code, because it runs long after this lambda's parameters are
    // gone.
    auto botao = [this, painel](const QString& nome, const QString& texto, int y, int operacao) {
        auto* b = new ui::SpeedButton(this, nome, painel);
        b->SetCaption(texto);
        b->SetBounds(4, y, 80, 21);
        b->OnClick = [this, operacao](ui::Component&) { ItemOperacao(operacao); };
        return b;
    };
    B_Adiciona = botao(QStringLiteral("B_Adiciona"), QStringLiteral("&Adiciona"), 4, 0);
    B_Modifica = botao(QStringLiteral("B_Modifica"), QStringLiteral("&Modifica"), 30, 1);
    B_Exclui = botao(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"), 56, 2);
    // A double click counts as "&Modifica" and needs its own test of that button, since
    // ItemOperacao goes on as long as at least one of the three buttons is enabled.
    DBGrid_Itens->OnDblClick = [this](ui::Component&) {
        if (B_Modifica->Enabled()) ItemOperacao(1);
    };

    // One item screen is created with this screen as its owner and used again for each operation.
    // ItemOperacao dereferences the global pointer without a test, so CriaItens must have run
    // before it.
    F_Nota_Avulsa_Detalhe_Item = new TF_Nota_Avulsa_Detalhe_Item(this);
}

// Reads the note's items again from the database, which also renews CONTADOR and the joined
// descriptions.
void TF_Nota_Avulsa_Detalhe::AbreItens() {
    // The list's after-open enables the change and delete buttons.
    Q_Item_Servico.Close();
    Q_Item_Servico.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    Q_Item_Servico.Open();
}

// Runs one item operation on the shared item screen: it saves the note, lends the screen a commit
// callback, starts the operation and, however that ends, takes the callback back and reloads the
// list.
void TF_Nota_Avulsa_Detalhe::ItemOperacao(int operacao) {
    if (!B_Adiciona->Enabled() && !B_Modifica->Enabled() && !B_Exclui->Enabled()) return;
    // A new item takes the note's key in Q_Item_ServicoAfterInsert, so the note is saved before
    // the item screen starts.
    GravaSeEditando();
    gravou = 0;
    TF_Nota_Avulsa_Detalhe_Item& item = *F_Nota_Avulsa_Detalhe_Item;
    item.valorTotalProdutosNota = Nota().FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->AsFloat();
    // The callback is set for this operation only; it lets the note spread its discount and work
    // out its totals again when the item screen commits.
    item.OnCommit = [this](short) { AoGravarItem(); };
    // The destructor does the clean-up on each way out, including an exception from the item
    // screen. The callback is removed first, so a failing reload cannot leave it behind. Errors of
    // the reload are swallowed because an exception leaving a destructor would end the program.
    struct Reabre {
        TF_Nota_Avulsa_Detalhe* tela;
        TF_Nota_Avulsa_Detalhe_Item* item;
        ~Reabre() {
            item->OnCommit = nullptr;
            try {
                tela->AbreItens();
            } catch (...) {
            }
        }
    } reabre{this, &item};
    // Any code other than 0 and 1 deletes, so a new operation needs its own branch before the last
    // else.
    if (operacao == 0)
        item.NovoRegistro(&Q_Item_Servico);
    else if (operacao == 1)
        item.AlteraRegistro(&Q_Item_Servico);
    else
        item.ExcluiRegistro(&Q_Item_Servico);
}

void TF_Nota_Avulsa_Detalhe::Q_Item_ServicoAfterInsert(data::Dataset& d) {
    d.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    // The key is taken from the sequence at insert and not when the row is stored, so the item has
    // its number while it is still being edited. A cancelled insert leaves a gap in the numbering.
    d.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"))->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_ITEM_NOTA_SERVICO")));
    // These fields start at 0 and not at null, so the item screen begins with real numbers.
    // POSSUI_RESOLUCAO_ICMS_SEFAZ is not in this list and gets its 0 from the NVL in the insert
    // statement.
    for (const char* c : {"QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL", "PESO", "INSS", "IRRF", "ISS", "IPI", "ICMS",
                          "REDUCAO_BASE_ICMS", "DESCONTO_PERCENTUAL", "DESCONTO_VALOR", "IPI_VALOR", "DESPESAS_ACESSORIAS",
                          "ICMS_DIFERIDO", "PERCENTUAL_INDICE_MISTURA", "BASE_ICMS_MANUAL", "BASE_ICMS_ST_MANUAL",
                          "BASE_PIS_MANUAL", "BASE_COFINS_MANUAL"})
        d.FieldByName(QLatin1String(c))->SetAsFloat(0);
    d.FieldByName(QStringLiteral("TIPO"))->SetAsString(QStringLiteral("P"));
    // A provisional number for the screen: with 3 records counted the new item shows 4. It is not
    // stored, and the next AbreItens replaces it with the query's own count.
    d.FieldByName(QStringLiteral("CONTADOR"))->SetAsInteger(d.RecordCount() + 1);
    d.FieldByName(QStringLiteral("MODALIDADE_ICMS"))->SetAsInteger(3);
    // The same default as in the NVL of the insert and update statements, so the screen shows what
    // would be stored for an empty value.
    d.FieldByName(QStringLiteral("MOTREDADREM"))->SetAsInteger(9);
}

// Checks and completes an item before it is posted. The full rules need the item screen, since
// they read its settings and move its focus; a post made while it is not showing gets only the
// corrections below.
void TF_Nota_Avulsa_Detalhe::Q_Item_ServicoBeforePost(data::Dataset& d) {
    TF_Nota_Avulsa_Detalhe_Item* item = F_Nota_Avulsa_Detalhe_Item;
    if (item && item->Showing()) RegrasItem(d, *item);
    // Negative results of these three amounts are stored as 0: -12.50 becomes 0, while 12.50
    // stays.
    for (const char* c : {"VALOR_ICMS_INTER_UF_REM", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_COMBATE_POBREZA"})
        if (d.FieldByName(QLatin1String(c))->AsFloat() < 0) d.FieldByName(QLatin1String(c))->SetAsFloat(0);
    // The NF-e rate follows the item's ICMS rate at each post, so another value put in
    // ALIQUOTA_ICMS_NFE does not last.
    d.FieldByName(QStringLiteral("ALIQUOTA_ICMS_NFE"))->SetValue(d.FieldByName(QStringLiteral("ICMS"))->Value());
    // A nature changed in this edit gives the DIEF operation again, unless the user changed that too.
    data::Field* natureza = d.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"));
    data::Field* dief = d.FieldByName(QStringLiteral("OPERACAO_ST_DIEF"));
    // A null counts as 0, so on a new item the first nature entered is already a change, while
    // null against 0 is none.
    auto numero = [](const QVariant& v) { return v.isNull() || !v.isValid() ? 0.0 : v.toDouble(); };
    // If the nature goes from 5102 to 5405 and the DIEF operation was not touched, the operation
    // is worked out again from the new nature and the sum of both ST amounts, for example 30 + 12
    // = 42. If the user changed the operation in the same edit, that choice stays.
    if (numero(natureza->OldValue()) != numero(natureza->Value()) && dief->OldValue() == dief->Value())
        dief->SetValue(OperacaoSTDief(QStringLiteral("'DE'"),
                                      d.FieldByName(QStringLiteral("VALOR_ICMS_ST"))->AsFloat() +
                                          d.FieldByName(QStringLiteral("VALOR_ICMS_ST_RETIDO"))->AsFloat(),
                                      natureza->AsFloat()));
}

namespace {

// Shows a page of the item screen (and a page inside it) and puts the focus on a field there.
void VaiPara(ui::PageControl* paginas, ui::TabSheet* pagina, ui::PageControl* interno, ui::TabSheet* sub, ui::Control* campo) {
    // The outer page is shown first, then the inner one, and the field comes last, because a
    // control on a hidden page cannot take the focus. A null argument skips its step, so a field
    // outside the tabs is reached with four nulls.
    if (paginas && pagina) paginas->SetActivePage(pagina);
    if (interno && sub) interno->SetActivePage(sub);
    if (campo && campo->CanFocus()) campo->SetFocus();
}

// The message of a failing item check, then the post is aborted.
[[noreturn]] void RecusaItem(const QString& texto, ui::TMsgDlgType tipo = ui::mtError) {
    // The message is shown before the abort, which leaves by an exception: no rule after a failing
    // one runs and the item is not posted. Callers move the focus first, so the clerk returns to
    // the field at fault.
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

// Reads one column of the first row; the statement must name its parameter :valor. Without a row
// the result is an invalid QVariant, which also counts as null and as an empty text. Callers
// choose their test by this: isValid asks whether a row exists, isNull and isEmpty also catch a
// row without a value.
QVariant Le(const QString& sql, const QVariant& valor, const char* coluna) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(sql);
    Q->ParamByName(QStringLiteral("valor"))->SetValue(valor);
    Q->Open();
    return Q->IsEmpty() ? QVariant() : Q->FieldByName(QLatin1String(coluna))->Value();
}

}  // namespace

// Applies the item rules in order; the first failing one ends the post. Several rules also write
// to the row, and what they wrote stays in the edit when a later rule refuses it. An electronic
// service note passes only through steps 1, 2 and 14.
void TF_Nota_Avulsa_Detalhe::RegrasItem(data::Dataset& d, TF_Nota_Avulsa_Detalhe_Item& item) {
    auto campo = [&d](const char* coluna) { return d.FieldByName(QLatin1String(coluna)); };
    // The item screen has two layouts for the same tax fields: a tax tab of its own, or the
    // complement tab. This flag picks the page and the control that take the focus in the rules
    // below.
    const bool impostos = item.tsImpostos->TabVisible();
    // The IVA page shows without a tab of its own.
    const bool iva = item.PaginaIVA();
    ui::PageControl* paginas = item.PageControl1;
    // 1. Unit price from the total, or total from quantity or weight.
    item.Recalcula();
    // 2. An electronic service note takes its items as services, without tax situations.
    if (NOTA_SERVICO_ELETRONICA) {
        // With the type fixed here the whole else branch is skipped, including the product check
        // and the asset data; only the asset count at the end still applies.
        campo("TIPO")->SetAsString(QStringLiteral("S"));
    } else {
        auto focaICMS = [&](ui::Control* principal, ui::Control* complemento) {
            if (impostos)
                VaiPara(paginas, item.tsImpostos, item.PageControlImpostos, item.Tab_ICMS, principal);
            else
                VaiPara(paginas, item.TabSheetComplemento, item.pcImpostosComplemento, item.tsICMS, complemento);
        };
        // 3. Deferred ICMS between 0 and 100 %.
        const double diferido = campo("ICMS_DIFERIDO")->AsFloat();
        // Both limits are valid values: 0 and 100 pass, 100.01 and -1 are refused.
        if (diferido > 100 || diferido < 0) {
            focaICMS(item.DBE_ICMS_Diferido, item.DBE_ICMS_Diferido2);
            ui::MessageBox(diferido > 100
                               ? QStringLiteral("Atenção! Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!")
                               : QStringLiteral("Atenção! Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!"),
                           QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONWARNING);
            rtl::Abort();
        }
        // 4. The ICMS situation (the rubro of the IVA layout).
        const QVariant cst = Le(QStringLiteral("SELECT DESCRICAO FROM VELDA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :valor"),
                                campo("CODIGO_SITUACAO_TRIBUTARIA")->Value(), "DESCRICAO");
        // The description is written even when the lookup finds nothing, so the screen does not
        // keep the text of the previous code.
        campo("DESCRICAO_SITUACAO_TRIBUTARIA")->SetValue(cst);
        // An unknown code and a situation with an empty description are refused alike. The wording
        // about the rubro appears only in the complement layout with the IVA page; otherwise the
        // ICMS field is shown.
        if (cst.toString().isEmpty()) {
            if (!impostos && iva) {
                VaiPara(paginas, item.TabSheetComplemento, item.pcImpostosComplemento, item.tsIVA, item.edtRubro);
                RecusaItem(QStringLiteral("Rubro não informado ou inválido!"));
            }
            focaICMS(item.DBE_CST, item.DBE_CST2);
            RecusaItem(QStringLiteral("Situação tributária do ICMS não informada ou inválida!"));
        }
        // 5. The IPI situation.
        if (!iva) {
            const QVariant ipi = Le(QStringLiteral("SELECT DESCRICAO FROM VELDA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :valor"),
                                    campo("SITUACAO_TRIBUTARIA_IPI")->Value(), "DESCRICAO");
            // As with the ICMS, the description is renewed before the check; an IVA item skips
            // this rule altogether.
            campo("DESCRICAO_SITUACAO_IPI")->SetValue(ipi);
            if (ipi.toString().isEmpty()) {
                if (impostos)
                    VaiPara(paginas, item.tsImpostos, item.PageControlImpostos, item.TabSheet1, item.DBE_CST_IPI);
                else
                    VaiPara(paginas, item.TabSheetComplemento, item.pcImpostosComplemento, item.tsIPI, item.DBE_CST_IPI2);
                RecusaItem(QStringLiteral("Situação tributária do IPI não informada ou inválida!"));
            }
        }
        // 6 and 7. The nature of operation against the note's destination.
        if (!campo("CODIGO_NATUREZA_OPERACAO")->IsNull()) {
            QString nome;
            // The check returns the text of the error, empty when the nature is accepted, and
            // fills nome with the nature's name for display. An item without a nature skips this
            // step and is not refused by it.
            const QString erro = ChecaNaturezaOperacao(campo("CODIGO_NATUREZA_OPERACAO")->Value(), &nome);
            if (!erro.isEmpty()) {
                if (impostos)
                    VaiPara(paginas, item.tsImpostos, nullptr, nullptr, item.DBE_CFOP);
                else
                    VaiPara(paginas, item.TabSheetComplemento, nullptr, nullptr, item.DBE_CFOP2);
                RecusaItem(erro);
            }
            campo("DESCRICAO_NATUREZA_OPERACAO")->SetAsString(nome);
        }
        // 8. The unit price of the reference price table.
        if (!campo("CODIGO_PRODUTO")->AsString().isEmpty()) {
            const QVariant pauta = Le(QStringLiteral(
                                          "SELECT IP.PRECO FROM VELDA_VEN.ITEM_PRECO IP\n"
                                          "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                                          " WHERE P.CODIGO_PRODUTO = :valor AND IP.PRECO > 0\n"
                                          "   AND IP.SEQUENCIAL_TABELA_PRECO = (SELECT TABELA_PAUTA FROM VELDA.CONFIG_VELDA)"),
                                      campo("CODIGO_PRODUTO")->AsString(), "PRECO");
            // Without a positive table price the field becomes 0, whatever it held. A table price
            // fills only an empty field: with 12.40 in the table, null becomes 12.40 and 10.00
            // stays 10.00. A 0 is not null, so it also stays when the table gets a price later.
            if (!pauta.isValid() || pauta.isNull())
                campo("VALOR_UNITARIO_PAUTA")->SetAsFloat(0);
            else if (campo("VALOR_UNITARIO_PAUTA")->IsNull())
                campo("VALOR_UNITARIO_PAUTA")->SetValue(pauta);
        }
        // 9. The asset data of a category that controls assets.
        if (item.v_controle_patrimonial == 1) {
            // An empty cost object is accepted. A filled one must exist and be active: both an
            // unknown and an inactive code give no row, so the lookup returns null.
            if (!campo("CODIGO_OBJETO_CUSTO_BEM")->IsNull() &&
                Le(QStringLiteral("SELECT 1 X FROM VELDA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :valor AND ATIVO = 1"),
                   campo("CODIGO_OBJETO_CUSTO_BEM")->Value(), "X")
                    .isNull()) {
                VaiPara(paginas, item.tsPatrimonio, item.PageControlPatrimonio, item.tsLocalizacao, item.DBE_Objeto_Custo);
                RecusaItem(QStringLiteral("Objeto de Custo não está ativo! "));
            }
            // The write-off type is checked only when the operation is "T"; for other operations
            // any type passes here.
            if (!campo("ID_TIPO_BAIXA_BEM")->IsNull() && item.operacao_controle_patrimonial == QLatin1String("T") &&
                Le(QStringLiteral("SELECT 1 X FROM VELDA_FIS.TIPO_BAIXA_BEM WHERE ID_TIPO_BAIXA_BEM = :valor AND CLASSIFICACAO = 'T'"),
                   campo("ID_TIPO_BAIXA_BEM")->Value(), "X")
                    .isNull()) {
                VaiPara(paginas, item.tsPatrimonio, item.PageControlPatrimonio, item.tsBaixa, item.DBE_Tipo_Baixa);
                RecusaItem(QStringLiteral("É necessário informar um Tipo de Baixa de Transferência! "));
            }
            // The id is derived from the asset code at each post, so the two cannot drift apart
            // when the code is changed. An empty or unknown code leaves the id empty.
            campo("ID_BEM")->SetValue(
                Le(QStringLiteral("SELECT ID_BEM FROM VELDA_FIS.BEM WHERE CODIGO_BEM = :valor"), campo("CODIGO_BEM")->Value(), "ID_BEM"));
        }
        // 10. The product or service itself (the item screen shows its own message).
        if (!item.ValidaProdutoServico()) rtl::Abort();
        // 11. The PIS/COFINS situation.
        if (!iva) {
            const bool metodoB = item.metodo_pis_cofins == QLatin1String("METODO_B");
            auto focaPis = [&] {
                if (impostos)
                    VaiPara(paginas, item.tsImpostos, item.PageControlImpostos, item.TabSheet2, item.DBE_CST_PIS);
                else
                    VaiPara(paginas, item.TabSheetComplemento, item.pcImpostosComplemento, item.tsPIS, item.DBE_CST_PIS2);
            };
            if (!campo("SITUACAO_TRIBUTARIA_PIS")->AsString().isEmpty()) {
                const QVariant pis = Le(QStringLiteral("SELECT DESCRICAO FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS "
                                                       "WHERE CODIGO_SITUACAO_PIS_COFINS = :valor"),
                                        campo("SITUACAO_TRIBUTARIA_PIS")->AsString(), "DESCRICAO");
                // Tests for a missing row, unlike the ICMS and IPI rules: a situation that exists
                // with an empty description is accepted.
                if (!pis.isValid()) {
                    if (impostos && metodoB) item.parametros_pis_cofins_metodo_b();
                    focaPis();
                    RecusaItem(QStringLiteral("Situação Tributária do PIS/COFINS não cadastrada!"));
                }
                campo("DESCRICAO_SITUACAO_PIS")->SetValue(pis);
                if (impostos) {
                    // In the tax tab layout COFINS simply takes the PIS situation. In the other
                    // layout both are entered, so they are compared: "01" with "01" passes, "01"
                    // with "06" is refused.
                    campo("SITUACAO_TRIBUTARIA_COFINS")->SetValue(campo("SITUACAO_TRIBUTARIA_PIS")->Value());
                } else if (campo("SITUACAO_TRIBUTARIA_COFINS")->AsString() != campo("SITUACAO_TRIBUTARIA_PIS")->AsString()) {
                    VaiPara(paginas, item.TabSheetComplemento, item.pcImpostosComplemento, item.tsCOFINS, item.DBE_CST_COFINS2);
                    RecusaItem(QStringLiteral("Situação Tributário da COFINS deve ser igual a Situação Tributária do PIS!"),
                               ui::mtWarning);
                }
            } else if (metodoB && impostos) {
                // With METODO_B in the tax tab layout an empty situation is not refused; the item
                // screen's own method deals with it.
                item.parametros_pis_cofins_metodo_b();
            } else {
                focaPis();
                RecusaItem(QStringLiteral("É necessário informar a situação tributária de PIS/COFINS!"));
            }
        }
        // 12. A product of a fuel nature needs its ANP code.
        if (campo("TIPO")->AsString() == QLatin1String("P")) itemCombustivel(d, item);
        // 13. The warehouse must keep the item's material.
        if (campo("CODIGO_ALMOXARIFADO")->AsFloat() != 0) {
            // An empty or 0 warehouse skips this rule. Otherwise one ESTOQUE row must join this
            // warehouse with this material; its quantity is not looked at.
            auto Q = std::make_unique<data::Query>(&Data_Base());
            Q->SQL().SetText(QStringLiteral("SELECT 1 FROM VELDA_MAT.ESTOQUE WHERE CODIGO_ALMOXARIFADO = :almoxarifado "
                                            "AND CODIGO_MATERIAL = :material"));
            Q->ParamByName(QStringLiteral("almoxarifado"))->SetValue(campo("CODIGO_ALMOXARIFADO")->Value());
            Q->ParamByName(QStringLiteral("material"))->SetValue(campo("CODIGO_MATERIAL")->Value());
            Q->Open();
            if (Q->IsEmpty()) {
                VaiPara(nullptr, nullptr, nullptr, nullptr, item.DBE_Almoxarifado);
                RecusaItem(QStringLiteral("Almoxarifado não cadastrado para este material, verifique o cadastro de Materiais na Aba Estoque."),
                           ui::mtWarning);
            }
        }
    }
    // 14. No more assets than items.
    if (item.Q_Bens.Active() &&
        ComparaDecimais(3, item.Q_Bens.RecordCount(), campo("QUANTIDADE")->AsFloat()) > 0) {
        // Reached only while the asset list is open: 3 assets for a quantity of 2 are refused, 2
        // for 2 pass.
        VaiPara(nullptr, nullptr, nullptr, nullptr, item.DBE_Quantidade);
        RecusaItem(QStringLiteral("A quantidade de bens não pode ser maior que a quantidade total de itens!"), ui::mtWarning);
    }
}

// For a nature marked as fuel, takes the ANP code and description from the product's material and
// the state of consumption from the note. Other natures return at once and leave these fields as
// they are.
void TF_Nota_Avulsa_Detalhe::itemCombustivel(data::Dataset& d, TF_Nota_Avulsa_Detalhe_Item& item) {
    const QVariant combustivel = Le(QStringLiteral("SELECT CFOP_COMBUSTIVEL FROM VELDA_MAT.NATUREZA_OPERACAO "
                                                   "WHERE CODIGO_NATUREZA_OPERACAO = :valor"),
                                    d.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->AsString(), "CFOP_COMBUSTIVEL");
    // An unknown nature or an empty flag converts to 0 and so counts as not fuel.
    if (combustivel.toInt() != 1) return;
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral("SELECT M.CODIGO_PRODUTO_ANP, M.DESCRICAO_PRODUTO_ANP FROM VELDA_VEN.PRODUTO P\n"
                                    "  JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
                                    " WHERE P.CODIGO_PRODUTO = :produto"));
    Q->ParamByName(QStringLiteral("produto"))->SetAsString(d.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString());
    Q->Open();
    // The inner join gives no row for a product without a material, which is refused like a
    // material whose ANP code is 0.
    if (Q->IsEmpty() || Q->FieldByName(QStringLiteral("CODIGO_PRODUTO_ANP"))->AsFloat() == 0) {
        VaiPara(nullptr, nullptr, nullptr, nullptr, item.EditCFOP());
        RecusaItem(QStringLiteral("A natureza de operação informada é de notas fiscais de combustível e o produto informado não "
                                  "possui um código ANP cadastrado. Por favor verifique!"));
    }
    // Copied at each post of a fuel item, so values entered by hand are replaced by those of the
    // material record.
    d.FieldByName(QStringLiteral("CODIGO_PRODUTO_ANP"))->SetValue(Q->FieldByName(QStringLiteral("CODIGO_PRODUTO_ANP"))->Value());
    d.FieldByName(QStringLiteral("DESCRICAO_PRODUTO_ANP"))->SetValue(Q->FieldByName(QStringLiteral("DESCRICAO_PRODUTO_ANP"))->Value());
    d.FieldByName(QStringLiteral("UF_CONSUMO"))->SetValue(Nota().FieldByName(QStringLiteral("UF"))->Value());
}

// Runs when the item screen commits. The discount is spread over the items before the list is read
// again; the other way round, the list would still hold the amounts from before the spreading.
// Totals and taxes come last, and the taxes are generated with 1 here, not with the 0 of the
// dataset events.
void TF_Nota_Avulsa_Detalhe::AoGravarItem() {
    RateiaDesconto();
    AbreItens();
    Calcula_Valores();
    GerarTributacaoNota(1);
}

// Deletes the item's export rows before the item itself, as they refer to its key and would
// otherwise be left without their item or block its deletion. This is a direct statement, not a
// cached change, so it runs at once.
void TF_Nota_Avulsa_Detalhe::Q_Item_ServicoBeforeDelete(data::Dataset& d) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral("DELETE FROM VELDA_MAT.ITEM_NOTA_EXPORTACAO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = :item"));
    Q->ParamByName(QStringLiteral("item"))->SetValue(d.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_NOTA_SERVICO"))->Value());
    Q->ExecSQL();
}
