// TF_Nota_Entrada_Detalhe_Novo: what an item save relies on. The checks before the post, the work after it,
// the warehouse check, the regeneration of the note's automatic tax lines, and the cost-distribution
// divergence that holds back the payable titles.

#include <QRegularExpression>
#include <functional>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/xml/U_Dados_XML_Novo.h"
#include "incoming/items/U_Nota_Entrada_Validacao_Imposto.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Dereferences the register form's pointer without a test, so whoever calls it needs that form to
// exist. NotaDoItemEmEdicao, which can run when the form is absent, tests the pointer first.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

// Reads a number with null taken as zero. The checks below compare against 0 through it, so an
// empty field and a typed zero are refused or accepted alike; where the difference matters the
// code asks IsNull itself.
double Valor(data::Dataset& ds, const char* nome) {
    data::Field* f = ds.FieldByName(QLatin1String(nome));
    return f->IsNull() ? 0.0 : f->AsFloat();
}

// The company of the item's note: the register's current note, or, while an import recomputes the
// items of a note the register does not show yet, the stored note's own.
double EmpresaDoItem(data::Dataset& i) {
    data::Query& nota = Nota();
    const data::Field* chaveItem = i.FindField(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    const data::Field* chaveNota = nota.Active() ? nota.FindField(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")) : nullptr;
    // The stored note is looked up only when the item carries a note key and the register is
    // closed, empty or on a different key. An item whose key is still null falls through to the
    // register's current note. Item key 812 with the register on 815 reads the company of 812 from
    // the table; with both on 812 the open record answers, unsaved edits included.
    if (chaveItem && !chaveItem->IsNull() && (nota.IsEmpty() || !chaveNota || chaveNota->AsFloat() != chaveItem->AsFloat()))
        return BuscaValorCampo(QStringLiteral("VELDA_MAT.NOTA_ENTRADA"), QStringLiteral("CODIGO_EMPRESA"),
                               QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), chaveItem->Value())
            .toDouble();
    return Valor(nota, "CODIGO_EMPRESA");
}

// The register's note is the item's own and open for editing: a walk over a note the screen does not
// hold (the XML import recomputing a new note's unit costs) finds it empty, on another note or at rest.
bool NotaDoItemEmEdicao(data::Dataset& i) {
    if (!F_Nota_Entrada_Novo) return false;
    data::Query& nota = Nota();
    // Being on the right note is not enough: a note merely browsed gives false too, since the
    // caller goes on to work on the note's own values and tax lines.
    if (!nota.Active() || nota.IsEmpty() || (nota.State() != data::dsEdit && nota.State() != data::dsInsert)) return false;
    const data::Field* chaveItem = i.FindField(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    const data::Field* chaveNota = nota.FindField(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    return chaveItem && chaveNota && !chaveItem->IsNull() && !chaveNota->IsNull() &&
           chaveItem->AsFloat() == chaveNota->AsFloat();
}

// Prints a code or quantity for a message without a padded tail. Ten decimals are written, then
// the trailing zeros go together with the point when nothing is left after it: 12 becomes
// "12.0000000000" and then "12", 12.5 stays "12.5", and 100 keeps its own zeros because the
// expression is anchored at the end, past the point.
QString Numero(double v) {
    return QString::number(v, 'f', 10).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// Two decimals with grouping. The cost-distribution checks compare the texts this returns and not
// the doubles, so differences that disappear at two decimals do not count: 985.001 and 985 print
// the same, 985.01 does not.
QString Formata(double v) {
    return rtl::FormatFloat(QStringLiteral("##,###,###,##0.00"), v);
}

const QString kMultiCTe = QStringLiteral("Multi CTe importado com inconsistências.");

// A refusal: unattended (a Multi CT-e generation) it raises for the document's log; otherwise the user
// sees why and the post stops.
[[noreturn]] void Recusa(const std::function<void()>& mostra) {
    // The unattended case leaves before the rollback and the box: nobody is there to answer a
    // dialog, and the exception carries the text to whoever runs the generation.
    if (ImportacaoAutomaticaMultiCTe) throw rtl::Exception(kMultiCTe);
    // The rollback comes before the box. In the other order the transaction would stay open for as
    // long as the user takes to answer.
    if (F_Nota_Entrada_Detalhe_Novo) F_Nota_Entrada_Detalhe_Novo->DesfazAntesDaRecusa();
    mostra();
    rtl::Abort();
}

// Refusal with a plain error box. For a refusal that also moves the focus or uses another kind of
// box, pass the display steps to Recusa directly.
[[noreturn]] void RecusaErro(const QString& texto) {
    Recusa([&] { ui::MessageDlg(texto, ui::mtError, {ui::mbOK}); });
}

// The note's entry category, as the item save reads it.
std::unique_ptr<data::Query> CategoriaDaNota() {
    // A new query on each call, owned by the caller. The category key is read from the register's
    // note at that moment, so a category changed on screen and not yet saved already counts.
    auto q = std::make_unique<data::Query>(&Data_Base());
    q->SQL().SetText(QStringLiteral(
        "SELECT NVL(NOTA_COMPLEMENTO, 0) NOTA_COMPLEMENTO, NVL(NOTA_TRANSFERENCIA_ICMS, 0) NOTA_TRANSFERENCIA_ICMS,\n"
        "       NVL(OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0) OBJETO_CUSTO_ITEM_NOTA_ENTRADA, NVL(IMPORTACAO, 0) IMPORTACAO,\n"
        "       NVL(RESSARCIMENTO_ST, 0) RESSARCIMENTO_ST\n"
        "  FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = :categoria"));
    q->ParamByName(QStringLiteral("categoria"))
        ->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_NOTA_ENT"))->Value());
    q->Open();
    return q;
}

// A note without a category, or with one not found, gives no row, and every flag then reads as 0.
// This keeps the callers from reading fields of an empty result.
double DaCategoria(data::Query& cat, const char* nome) {
    return cat.IsEmpty() ? 0.0 : Valor(cat, nome);
}

}  // namespace

// Runs the checks in a fixed order: marks and empty items leave early, then come quantity, taxes,
// the screen's recomputation, the cost distribution, BeforePostItemEntrada, and the checks that
// read what it filled in. A refusal leaves by exception, so nothing after it runs and the record
// is not posted. The asset statements come last.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaBeforePost() {
    data::Query& i = Q_Item_Entrada;
    auto campo = [&i](const char* nome) { return i.FieldByName(QLatin1String(nome)); };
    // Filled before the early returns below, so even a save that only changes the selection mark
    // leaves with a value here.
    if (campo("UTILIZACAO")->AsString().isEmpty()) campo("UTILIZACAO")->SetAsString(QStringLiteral("C"));
    data::Field* selecionado = campo("SELECIONADO");
    // Ticking or unticking an existing item is no change to the item, so none of the checks apply.
    // The state test matters: an item being inserted goes through the checks even when it arrives
    // already marked.
    if (!selecionado->IsNull() && selecionado->Value() != selecionado->OldValue() && i.State() == data::dsEdit) return;
    // During a selection walk, or while the item has no material yet, there is nothing to check;
    // the queries below are all keyed on the material or on the item's values.
    if (vSelecao || campo("CODIGO_MATERIAL")->IsNull()) return;
    auto categoria = CategoriaDaNota();
    data::Query& cat = *categoria;

    // A quantity of zero or less is refused only when the item has to do with stock, a purchase
    // order or an expense contract, and the category is neither a complement nor an ICMS transfer.
    // Those two categories bring in value without quantity, so a zero there passes.
    if (Valor(i, "QUANTIDADE_UND") <= 0 && (Estoque != 0 || obriga_ordem_compra != 0 || contrato_despesa != 0) &&
        DaCategoria(cat, "NOTA_COMPLEMENTO") == 0 && DaCategoria(cat, "NOTA_TRANSFERENCIA_ICMS") == 0)
        RecusaErro(QStringLiteral("Quantidade de estoque deve ser maior que ZERO!") + QLatin1Char('\r') +
                   QStringLiteral("Verifique a quantidade de compra ou o fator de conversão(Cadastro do Material) da "
                                  "unidade de medida informada!"));

    data::Field* pais = Nota().FindField(QStringLiteral("CODIGO_PAIS"));
    // The fiscal validations of this block run only for a note whose country code is 55. FindField
    // is used so that a note query without the field skips them instead of failing.
    if (pais && pais->AsInteger() == 55) {
        if (!ImportacaoAutomaticaMultiCTe && !ValidaCFOPEntrada(Valor(i, "CODIGO_NATUREZA_OPERACAO"))) rtl::Abort();
        const double diferido = Valor(i, "ICMS_DIFERIDO");
        // The limits themselves are accepted: 0 and 100 pass, 100.01 and -1 are refused. An empty
        // percentage reads as 0 and passes.
        if (diferido > 100 || diferido < 0)
            Recusa([&] {
                ui::MessageDlgCaption(QStringLiteral("Atenção"),
                                      diferido > 100 ? QStringLiteral("Atenção! O Porcentagem de ICMS Diferido não pode "
                                                                      "ser maior 100%. Por favor verifique!")
                                                     : QStringLiteral("Atenção! O Porcentagem de ICMS Diferido não pode "
                                                                      "ser Menor que 0(zero)%. Por favor verifique!"),
                                      ui::mtError, {ui::mbOK});
            });
        // These validators receive controls of the item screen, so they run only while it exists;
        // an item posted by a walk without the screen skips them.
        if (TF_Nota_Entrada_Detalhe_Item_Novo* tela = F_Nota_Entrada_Detalhe_Item_Novo) {
            const double cfop = Valor(i, "CODIGO_NATUREZA_OPERACAO");
            const QString pis = campo("SITUACAO_TRIBUTARIA_PIS")->AsString();
            const QString categoria = Nota().FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_NOTA_ENT"))->AsString();
            // The chain stops at the first validator that returns false, so one bad field is
            // reported at a time, in this order: credit base, credit type, ICMS, IPI, PIS/COFINS,
            // and the supplier check last.
            if (!ValidaBaseCreditoPisCofins(tela->DBText14, cfop, Valor(i, "CODIGO_BASE_CREDITO")) ||
                !ValidaTipoCreditoPisCofins(tela->DBText15, cfop, Valor(i, "CODIGO_TIPO_CREDITO")) ||
                !ValidaCSTICMSEntrada(campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), true, tela->DBEdit4,
                                      NFE_transferenciaICMS, tela->DBEdit44, nullptr, categoria, 0) ||
                !ValidaCSTIPIEntrada(campo("SITUACAO_TRIBUTARIA_IPI")->AsString(), true, tela->DBEdit5, tela->DBEdit48,
                                     nullptr) ||
                !ValidaCSTPisCofinsEntrada(pis, true, tela->DBEdit53, tela->DBEdit56, tela->DBEdit54, tela->DBEdit57,
                                           nullptr, nullptr) ||
                !ValidaPessoaFisicaPisCofins(pis, Nota().FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat()))
                rtl::Abort();
        }
    }
    // The asset the item brings in: its CIAP parcels, then the asset itself. The asset (an edited item's
    // update, a new item's assets) takes the item's data as they stand here; its statements run once the
    // item's last check has passed, so that no refusal below shows its box while this save holds the
    // installation's write lock (a refused save is rolled back, its asset change with it, either way).
    std::unique_ptr<data::Query> bemDoItem;
    // At most one of the two is filled, by the record's state: the prepared update for an edited
    // item, the generation for an inserted one. Both stay empty without the item screen, which is
    // why they are tested before they run at the end.
    std::function<void()> bensNovos;
    if (TF_Nota_Entrada_Detalhe_Item_Novo* tela = F_Nota_Entrada_Detalhe_Item_Novo) {
        // Must hold before anything is prepared for the asset, since a refusal here leaves nothing
        // to undo.
        if (!tela->validaSomaParcelaCIAPBem()) rtl::Abort();
        if (i.State() == data::dsEdit)
            bemDoItem = tela->preparaAtualizacaoBemPatrimonio();
        else if (i.State() == data::dsInsert)
            bensNovos = tela->preparaGeracaoBem();
    }
    // "EX" is the state code used for abroad, while customs clearance happens in a Brazilian
    // state. The display step also opens the import page and puts the cursor on the field, if it
    // can take it.
    if (campo("UF_DESEMBARACO")->AsString() == QLatin1String("EX"))
        Recusa([] {
            ui::MessageDlg(QStringLiteral("UF do desembaraço deve ser diferente de EX!"), ui::mtWarning, {ui::mbOK});
            if (TF_Nota_Entrada_Detalhe_Item_Novo* tela = F_Nota_Entrada_Detalhe_Item_Novo) {
                tela->PageControl1->SetActivePage(tela->TS_Importacao);
                if (tela->DBEdit66->CanFocus()) tela->DBEdit66->SetFocus();
            }
        });
    // The item screen recomputes the item's values.
    if (F_Nota_Entrada_Detalhe_Item_Novo) {
        // The recomputation comes before the distribution and negative-cost checks because they
        // read the values it leaves in the record. Moved below them, they would judge the figures
        // from before the user's last change.
        F_Nota_Entrada_Detalhe_Item_Novo->Valor_Unitario(*this);
        F_Nota_Entrada_Detalhe_Item_Novo->verifica_situacao(
            campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), campo("SITUACAO_TRIBUTARIA_IPI")->AsString(),
            campo("SITUACAO_TRIBUTARIA_PIS")->AsString(), false, false, false, false, false, false, false, false,
            false, false, false);
    }
    // The distribution is demanded either by the category, for each item of the note, or by the
    // item itself through direct application. Verifica_RateioItem returns false only where the
    // save must stop; a mere warning comes back as true.
    if (DaCategoria(cat, "OBJETO_CUSTO_ITEM_NOTA_ENTRADA") == 1 || Valor(i, "APLICACAO_DIRETA") == 1) {
        if (!Verifica_RateioItem()) rtl::Abort();
    }
    // The asset the item is added to, by its code.
    if (campo("CODIGO_AGREGADO")->IsNull()) {
        campo("DESC_AGREGADO")->SetAsString(QString());
        campo("ID_AGREGADO")->Clear();
    } else {
        data::Query bem(&Data_Base());
        bem.SQL().SetText(QStringLiteral("SELECT ID_BEM, DESCRICAO FROM VELDA_FIS.BEM WHERE CODIGO_BEM = :codigo_bem"));
        bem.ParamByName(QStringLiteral("codigo_bem"))->SetValue(campo("CODIGO_AGREGADO")->Value());
        bem.Open();
        if (!bem.IsEmpty()) {
            campo("DESC_AGREGADO")->SetValue(bem.FieldByName(QStringLiteral("DESCRICAO"))->Value());
            campo("ID_AGREGADO")->SetValue(bem.FieldByName(QStringLiteral("ID_BEM"))->Value());
        }
    }
    if (DaCategoria(cat, "IMPORTACAO") == 1) validaDadosImportacao();
    // Tested after the recomputation above. A discount larger than the goods is the usual way to
    // get here: goods of 100 with a discount of 120 leave a negative cost.
    if (Valor(i, "VALOR_UNITARIO") < 0)
        Recusa([] {
            ui::MessageDlg(QStringLiteral("O Custo Médio Unitário não pode ficar negativo!  Por favor, verifique se o o "
                                          "valor de desconto do item não está maior que o Total de Produtos/Serviços!"),
                           ui::mtWarning, {ui::mbOK});
        });

    // Fills the stock quantity, asset keys and ST fields, and can itself refuse the post. The
    // CIAP, box and DIEF steps below count on its results, such as VALOR_ICMS_ST reset to 0.
    BeforePostItemEntrada();

    // A return with occurrence reports: the item's material must be on one, whose reason may be a weight
    // loss.
    quebraPeso = 0;
    // With the flag at 0 the query is skipped and quebraPeso keeps the 0 set just above, so a
    // weight loss found for the previous item does not carry over. atualizaDadosCustoMedioUnitario
    // sets the flag to 0 for its walk for this reason.
    if (solicita_boletim_ocorrencia == 1) {
        data::Query bo(&Data_Base());
        bo.SQL().SetText(QStringLiteral(
            "SELECT NVL(MO.QUEBRA_PESO, 0) QUEBRA_PESO\n"
            "  FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV B\n"
            "  JOIN VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI ON BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV\n"
            "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO\n"
            "  LEFT JOIN VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA MO ON MO.CODIGO_MOTIVO_DEVOLUCAO_VENDA = "
            "B.CODIGO_MOTIVO_DEVOLUCAO_VENDA\n"
            " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :nota AND P.CODIGO_MATERIAL = :material\n"
            " ORDER BY BI.ID_BOLETIM_OCORRENCIA_DEV_ITEM"));
        bo.ParamByName(QStringLiteral("nota"))->SetValue(campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
        bo.ParamByName(QStringLiteral("material"))->SetValue(campo("CODIGO_MATERIAL")->Value());
        bo.Open();
        // When a material appears on several report lines, the line with the lowest item key
        // decides the reason, by the ORDER BY of the query.
        if (bo.IsEmpty()) RecusaErro(QStringLiteral("O Material deverá pertencer ao Boletim de Ocorrência selecionado! "));
        quebraPeso = bo.FieldByName(QStringLiteral("QUEBRA_PESO"))->AsInteger();
    }

    // CIAP of a fixed asset.
    if (Valor(i, "GERAR_CIAP_BEM") != 1) {
        // Without CIAP the original value means nothing and is zeroed, so a value typed before the
        // option was unticked is not stored.
        campo("VALOR_ORIGINAL_CIAP_BEM")->SetAsFloat(0);
    } else if (F_Nota_Entrada_Detalhe_Item_Novo && F_Nota_Entrada_Detalhe_Item_Novo->controle_patrimonial == 1) {
        const QString operacao = F_Nota_Entrada_Detalhe_Item_Novo->vOperacaoControlePatrimonial;
        // For A and R the original value is by definition the base value, and anything typed is
        // overwritten. For T the user supplies it, and it is checked instead. Other operations
        // leave the field alone.
        if (operacao == QLatin1String("A") || operacao == QLatin1String("R")) {
            campo("VALOR_ORIGINAL_CIAP_BEM")->SetValue(campo("VALOR_BASE_CIAP_BEM")->Value());
        } else if (operacao == QLatin1String("T")) {
            if (Valor(i, "VALOR_ORIGINAL_CIAP_BEM") == 0) RecusaErro(QStringLiteral("Por Favor Informe o Valor Original do CIAP!"));
            // With fewer than 48 parcels part of the credit has already been taken, so the
            // original must exceed what remains. A base of 750 with 36 parcels accepts an original
            // of 1000 and refuses 750; with 48 parcels this comparison is not made.
            if (Valor(i, "NUMERO_PARCELA_CIAP_BEM") < 48 &&
                ComparaDecimais(2, Valor(i, "VALOR_BASE_CIAP_BEM"), Valor(i, "VALOR_ORIGINAL_CIAP_BEM")) >= 0) {
                campo("VALOR_ORIGINAL_CIAP_BEM")->SetAsFloat(0);
                RecusaErro(QStringLiteral("O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a "
                                          "Quantidade de Parcelas é menor que 48. Por Favor Verifique!"));
            }
        }
    }

    if (Valor(i, "IMPRIME_OBS_LIVROS") == 1) {
        // Tests for null and not for zero: a note without ICMS is entered by typing 0 in these
        // fields, and only a field left blank is refused.
        for (const char* c : {"IMPRIME_OBS_CST_ICMS_NOTA", "IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_ALIQUOTA_REDUCAO",
                              "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_VALOR_ICMS"})
            if (campo(c)->IsNull()) {
                DesfazAntesDaRecusa();
                ui::MessageDlg(QStringLiteral("Após marcar a opção ") + QStringLiteral("\"Imprime na OBS. dos Livros\"") +
                                   QStringLiteral(" é obrigatório preencher os campos referente ao ICMS da nota do "
                                                  "fornecedor!"),
                               ui::mtError, {ui::mbOK});
                rtl::Abort();
            }
    }

    // Boxes or pieces, unless the reason is a weight loss; with the auxiliary stock quantity only for orders
    // shipped loose.
    if (quebraPeso == 0 && utilizaQuantidadeCaixa == 1) {
        bool aplica = true;
        if (vInformarQtdeAuxMovEstoque == 1) {
            // The query is closed before its parameter changes, so that Open reads the rows of
            // this item's note and not those of an earlier one. No row means the box quantity is
            // not demanded.
            Q_ItemPedidoBO.Close();
            Q_ItemPedidoBO.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
                ->SetValue(campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
            Q_ItemPedidoBO.Open();
            aplica = !Q_ItemPedidoBO.IsEmpty();
        }
        if (aplica && Valor(i, "QUANTIDADE_CAIXA") <= 0) {
            const QString texto =
                solicita_boletim_ocorrencia == 1
                    ? QStringLiteral("Não é permitido informar ") + QStringLiteral("\"Quantidade Caixas / Peças\"") +
                          QStringLiteral(" igual a zero se o Motivo da Devolução informado neste Item do B.O. não "
                                         "estiver configurado como Quebra de Peso! ")
                    : QStringLiteral("A quantidade de ") + QStringLiteral("\"Quantidade Caixas / Peças\"") +
                          QStringLiteral(" deve ser maior que zero!");
            DesfazAntesDaRecusa();
            ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
            rtl::Abort();
        }
    }

    // The company comes from the item's own note and not blindly from the register, because an
    // import can post items of a note that is not on screen. Each refusal inside has already shown
    // its box, so an empty name only needs the Abort.
    const QString almoxarifado = ValidaAlmoxarifado(Valor(i, "CODIGO_ALMOXARIFADO"), EmpresaDoItem(i),
                                                    Valor(i, "CODIGO_MATERIAL"));
    if (almoxarifado.isEmpty()) rtl::Abort();
    // The name is a display field that not every item query has, hence FindField; the stored data
    // is the warehouse code.
    if (data::Field* nome = i.FindField(QStringLiteral("NOME_ALMOXARIFADO"))) nome->SetAsString(almoxarifado);

    if (TF_Nota_Entrada_Detalhe_Item_Novo* tela = F_Nota_Entrada_Detalhe_Item_Novo) {
        // Choices 1 and 2 of the radio group involve an intermediary and require its entity. Any
        // other index, including -1 for no choice, passes.
        const int tipo = tela->rgTipoIntermediador->ItemIndex();
        if ((tipo == 1 || tipo == 2) && campo("IMPORT_ID_ENTIDADE_INTER")->IsNull()) {
            DesfazAntesDaRecusa();
            ui::MessageDlg(QStringLiteral("Campo Intermediador não informado.(Aba Importação / Intermediador) ") +
                               QLatin1Char('\r') + QStringLiteral("Por favor, verifique!"),
                           ui::mtWarning, {ui::mbOK});
            if (tela->DBIntermediador->CanFocus()) tela->DBIntermediador->SetFocus();
            rtl::Abort();
        }
    }

    // A category that points returns at their remittance requires the remittance note.
    if (vRealizaApontamentoRetornoNotaRemessa == 1) {
        // Valor turns null into 0, so a remittance left blank and one typed as 0 are both refused.
        if (Valor(i, "SEQUENCIAL_NOTA_SAIDA") == 0) {
            DesfazAntesDaRecusa();
            ui::MessageDlg(QStringLiteral("Operação não permitida! A Categoria Nota Entrada está configurada para "
                                          "Realizar apontamento de Retorno por Nota de Remessa, portanto, torna-se "
                                          "obrigatório o preenchimento da Nota Remessa!"),
                           ui::mtError, {ui::mbOK});
            rtl::Abort();
        }
    } else {
        // A category that does not use the remittance drops the key, so a note chosen under a
        // former category does not stay tied to the item.
        campo("SEQUENCIAL_NOTA_SAIDA")->Clear();
    }
    {
        data::Field* cfop = campo("CODIGO_NATUREZA_OPERACAO");
        data::Field* dief = campo("OPERACAO_ST_DIEF");
        auto nulo0 = [](const QVariant& v) { return v.isValid() && !v.isNull() ? v.toDouble() : 0.0; };
        // The DIEF operation follows the CFOP only when the user has not set it in the same edit:
        // a changed CFOP with an untouched operation recomputes it, while an operation changed by
        // hand is kept. On a new item the old CFOP is null and reads as 0, so the first CFOP typed
        // counts as a change.
        if (nulo0(cfop->Value()) != nulo0(cfop->OldValue()) && dief->Value() == dief->OldValue())
            dief->SetValue(OperacaoSTDief(QStringLiteral("'DE','FE'"),
                                          Valor(i, "VALOR_ICMS_ST") + Valor(i, "VALOR_ICMS_ST_RETIDO"),
                                          Valor(i, "CODIGO_NATUREZA_OPERACAO")));
    }

    if (!campo("CODIGO_SITUACAO_TRIBUTARIA")->IsNull()) {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("SELECT NVL(CODIGO_TIPO_REDUCAO, 0) FROM VELDA_FIS.SITUACAO_TRIBUTARIA "
                                       "WHERE CODIGO_SITUACAO_TRIBUTARIA = :cst"));
        q.ParamByName(QStringLiteral("cst"))->SetValue(campo("CODIGO_SITUACAO_TRIBUTARIA")->Value());
        q.Open();
        if (q.IsEmpty()) RecusaErro(QStringLiteral("Código Situação Tributária ICMS inválido!"));
        // A reduction type above 0 means the tax situation taxes a reduced base, which cannot be
        // computed from a reduction of 0. A situation without a type accepts any reduction, even
        // an empty one.
        if (q.Fields(0)->AsFloat() > 0 && Valor(i, "REDUCAO_ICMS") == 0)
            RecusaErro(QStringLiteral("Atenção! Para CST de ICMS que utilize Redução da Base de Cálculo, é necessário "
                                      "informar a Aliquota de Redução."));
    }
    data::Field* forma = Nota().FindField(QStringLiteral("FORMA_CALCULO_DIFAL"));
    // Only for calculation form "D", whose base depends on the internal rate. A differential of 6
    // with the internal rate empty is refused; with a differential of 0 the rate does not matter.
    if (forma && forma->AsString() == QLatin1String("D") && Valor(i, "DIFERENCIAL_ALIQUOTA") > 0 &&
        Valor(i, "ALIQUOTA_ICMS_INTERNO") <= 0)
        RecusaErro(QStringLiteral("Atenção! Para Forma de Base Calculo Dupla é necessário Informar a Aliquota Interna "
                                  "referente ao Diferencial de Alíquota."));
    // The last step on purpose: every refusal has been passed by now. A check added to this method
    // belongs above these two lines.
    if (bemDoItem) bemDoItem->ExecSQL();
    if (bensNovos) bensNovos();
}

// Ends the open transaction ahead of a refusal box, so that its locks are not held while the box
// waits. It does nothing unless RecusaDesfazTransacao is set, which leaves the transaction to a
// caller that manages its own.
void TF_Nota_Entrada_Detalhe_Novo::DesfazAntesDaRecusa() {
    if (!RecusaDesfazTransacao) return;
    data::Database& banco = Data_Base();
    // Both the wrapper and the connection beneath it are asked, so a transaction known to only one
    // of them is still found. With none open there is no rollback.
    if (banco.InTransaction() || banco.Connection().inTransaction()) banco.Rollback();
}

// Returns the warehouse's name when it belongs to the company, holds a stock record for the
// material and is active there. Otherwise it shows the reason and returns an empty text, which the
// caller takes as the signal to stop; it does not raise by itself.
QString TF_Nota_Entrada_Detalhe_Novo::ValidaAlmoxarifado(double almoxarifado, double empresa, double material) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT A.NOME, A.CODIGO_ALMOXARIFADO, E.ATIVO\n"
        "  FROM VELDA_MAT.V_ALMOXARIFADO A\n"
        "  JOIN VELDA_MAT.ESTOQUE E ON E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO\n"
        " WHERE A.CODIGO_EMPRESA = :empresa AND E.CODIGO_MATERIAL = :material\n"
        "   AND A.CODIGO_ALMOXARIFADO = :almoxarifado"));
    q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    q.ParamByName(QStringLiteral("material"))->SetAsFloat(material);
    q.ParamByName(QStringLiteral("almoxarifado"))->SetAsFloat(almoxarifado);
    q.Open();
    // The joins give no row when the warehouse is another company's and also when the material has
    // no stock record in it. The result does not tell the two apart, so the message names both.
    if (q.IsEmpty()) {
        DesfazAntesDaRecusa();
        ui::MessageDlg(QStringLiteral("ATENÇÃO: O almoxarifado ") + Numero(almoxarifado) +
                           QStringLiteral(" não pertence a empresa ") + Numero(empresa) +
                           QStringLiteral(", ou não pertence ao material ") + Numero(material) +
                           QStringLiteral("! Por favor, verifique! "),
                       ui::mtError, {ui::mbOK});
        return QString();
    }
    // The null test is needed because Valor reads null as 0: a stock record with ATIVO never
    // filled counts as active, and only an explicit 0 refuses.
    if (Valor(q, "ATIVO") == 0 && !q.FieldByName(QStringLiteral("ATIVO"))->IsNull()) {
        DesfazAntesDaRecusa();
        ui::MessageDlg(QStringLiteral("Operação não permitida! Almoxarifado ") + Numero(almoxarifado) +
                           QStringLiteral(" desativado para o Material ") + Numero(material) +
                           QStringLiteral("! Verifique o cadastro de Materiais!"),
                       ui::mtError, {ui::mbOK});
        return QString();
    }
    return q.FieldByName(QStringLiteral("NOME"))->AsString();
}

// Writes the posted item to the database and brings the note's totals and tax lines into line with
// it. The order matters: apply the item, recompute the note, regenerate the lines, then recompute
// the note once more.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterPost() {
    data::Query& i = Q_Item_Entrada;
    // Only the selection mark changed: nothing of the item itself to follow.
    data::Field* selecionado = i.FieldByName(QStringLiteral("SELECIONADO"));
    const QVariant novo = selecionado->Value(), antigo = selecionado->OldValue();
    const bool semNovo = !novo.isValid() || novo.isNull(), semAntigo = !antigo.isValid() || antigo.isNull();
    // Null is compared apart from the values, so going from empty to filled counts as a change of
    // the mark, and empty on both sides does not.
    if (semNovo != semAntigo || (!semNovo && novo != antigo)) return;

    TF_Nota_Entrada_Detalhe_Item_Novo* tela = F_Nota_Entrada_Detalhe_Item_Novo;
    const double unitario = Valor(i, "VALOR_UNITARIO_ITEM");
    // Only an item with a material, a unit price and a goods value is written here. With any of
    // them missing or not positive, the item stays in the pending updates.
    const bool comValor = !i.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->IsNull() && unitario > 0 &&
                          Valor(i, "VALOR_MERCADORIA") > 0;
    if (!NotaDoItemEmEdicao(i)) {
        // Not the note open here: the item alone is written, inside the walker's transaction when it holds
        // one (the import's rollback takes it back with the note), at once otherwise. That note's header and
        // tax lines are its own save's; a commit here would end the walker's transaction half-way.
        if (comValor) {
            i.ApplyUpdates();
            Data_Base().CommitAtOnce({&i});
        }
        return;
    }
    if (comValor) {
        // Written now, so that the note's sums and its tax lines read it; applied, the item screen's
        // save does not write it again, and the regeneration's commit settles it.
        i.ApplyUpdates();
        if (tela && !DBEdit8->Enabled()) tela->configurarCampoDesconto(0, 0, QStringLiteral("S"));
        AtualizaValorNota();
        Valor_Total(nullptr);
        if (tela) {
            // When purchases are configured by grid, the material is not to be typed or searched
            // on the item screen, so the field becomes read-only and its button is disabled.
            const bool grade = LeConfiguracao(QStringLiteral("compra_grade")).toInt() == 1;
            tela->DBEdit1->SetReadOnly(grade);
            tela->b_material->SetEnabled(!grade);
        }
        const QVariant custo = LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
        const data::Field* entrada = Nota().FieldByName(QStringLiteral("DATA_ENTRADA"));
        // The entry date is locked when the system's cost date is later than it: a cost date one
        // day after the entry date disables the field, the same day leaves it open. With either
        // date missing the field stays enabled.
        DBDateEdit1->SetEnabled(!(custo.isValid() && !custo.isNull() && !entrada->IsNull() &&
                                  custo.toDate() > entrada->AsDateTime().date()));
        // Comes after ApplyUpdates because the block reads the stored items; its COMMIT also makes
        // the item just applied permanent.
        RegeneraTributacaoAutomatica();
        if (tela) {
            // Reopened for the key of the item just saved, so the screen's list follows this item
            // and not the one shown before.
            tela->Q_SeriePlaca.Close();
            tela->Q_SeriePlaca.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))
                ->SetValue(i.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value());
            tela->Q_SeriePlaca.Open();
        }
        // The second pass lets the note take in the lines regenerated just above; the first ran
        // while the old ones were still stored.
        AtualizaValorNota();
    }
    // A zero-priced item stays pending for the item screen's save; the lines follow the stored items.
    if (unitario == 0) RegeneraTributacaoAutomatica();
}

void TF_Nota_Entrada_Detalhe_Novo::RegeneraTributacaoAutomatica() {
    // One block: a generation that fails takes the delete of the old lines back with it (a failing block
    // undoes its own writes), so no later commit can leave the note without its lines.
    data::Query q(&Data_Base());
    // Only lines marked 'A' or without an origin are deleted and generated again; lines with any
    // other origin survive. Because the COMMIT sits inside the block, everything pending in the
    // session's transaction becomes permanent with it, so do not call this while something may
    // still have to be rolled back.
    q.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  DELETE FROM VELDA_MAT.TRIBUTACAO_ENTRADA\n"
        "   WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND NVL(ORIGEM, 'A') = 'A';\n"
        "  VELDA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:nota);\n"
        "  COMMIT;\n"

        "END;"));
    q.ParamByName(QStringLiteral("nota"))->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    q.ExecSQL();
}

// Tells whether the item's cost lines add up to its expected cost, without messages, so that
// verificaDivergenciaRateioItem can gather the items into one list. A total of 1000 with a note
// discount of 50, freight of 25 and expenses of 10 expects 985; lines adding up to 980 make it
// diverge.
bool TF_Nota_Entrada_Detalhe_Novo::ItemComDivergenciaRateio() {
    data::Query& i = Q_Item_Entrada;
    const double produtos =
        hostdb::decimal::add(Valor(Nota(), "TOTAL_PRODUTOS"), Valor(Nota(), "VALOR_SERVICO"));
    double esperado = Valor(i, "VALOR_TOTAL");
    // The item's share of the note discount is taken off only when the note has a discount and
    // something to spread it over, products and services together.
    if (Valor(Nota(), "DESCONTOS") > 0 && produtos > 0)
        esperado = hostdb::decimal::sub(esperado, Valor(i, "DESCONTO_NOTA"));
    esperado = hostdb::decimal::add(
        esperado, hostdb::decimal::add(Valor(i, "VALOR_FRETE"), Valor(i, "DESPESAS_ACESSORIAS")));

    data::Query c(&Data_Base());
    // The lines are found by note, material and warehouse, not by the item's own key. SUM over no
    // rows is null, and the outer NVL makes it 0, so an item without lines compares as zero
    // distributed.
    c.SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(NVL(VALOR, 0)), 0) FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA\n"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND CODIGO_MATERIAL = :material AND CODIGO_ALMOXARIFADO = :almoxarifado"));
    c.ParamByName(QStringLiteral("nota"))->SetValue(i.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    c.ParamByName(QStringLiteral("material"))->SetValue(i.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    c.ParamByName(QStringLiteral("almoxarifado"))->SetValue(i.FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->Value());
    c.Open();
    // A zero-value item (a bonus) expects "0,00": it diverges only when it carries cost lines.
    return Formata(esperado) != Formata(c.Fields(0)->AsFloat());
}

// Stops the creation of payable titles while an item's distribution does not match. All items are
// visited before the message, so the user gets every material code at once, such as "101,205", and
// can correct them in one go.
void TF_Nota_Entrada_Detalhe_Novo::verificaDivergenciaRateioItem() {
    QString lista;
    data::Query cat(&Data_Base());
    cat.SQL().SetText(QStringLiteral("SELECT NVL(OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0) FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA "
                                     "WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = :categoria"));
    for (Q_Item_Entrada.First(); !Q_Item_Entrada.Eof(); Q_Item_Entrada.Next()) {
        cat.Close();
        cat.ParamByName(QStringLiteral("categoria"))
            ->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_NOTA_ENT"))->Value());
        cat.Open();
        const bool porCategoria = !cat.IsEmpty() && cat.Fields(0)->AsFloat() == 1;
        // The cost query runs only for items that need a distribution, by category or by direct
        // application; for the others it is not asked.
        if ((porCategoria || Valor(Q_Item_Entrada, "APLICACAO_DIRETA") == 1) && ItemComDivergenciaRateio()) {
            if (!lista.isEmpty()) lista += QLatin1Char(',');
            lista += Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsString();
        }
    }
    // Back to the first item before the outcome is known, so the grid is left in the same place
    // whether this returns or aborts.
    Q_Item_Entrada.First();
    if (lista.isEmpty()) return;
    ui::MessageDlg(QStringLiteral("Existem os itens (") + lista +
                       QStringLiteral(") com divergência de rateio de custo. Necessário ajustar antes de adicionar os "
                                      "títulos a pagar!"),
                   ui::mtInformation, {ui::mbOK});
    // The Abort is what holds the titles back: the caller's remaining steps do not run, and the
    // message has already given the reason.
    rtl::Abort();
}

// Posts every item again so that its unit cost is recomputed, but only when a tax situation is
// creditable, since only then does tax recovery change the cost. The situations are read from the
// record current after reopening, and that one record decides for the whole note.
void TF_Nota_Entrada_Detalhe_Novo::atualizaDadosCustoMedioUnitario() {
    ReabreItens();
    if (Q_Item_Entrada.IsEmpty()) return;
    // True when the situation has tribution type 1 and the optional extra flag is not 1. Type 1
    // with ZERO = 1 gives false, type 1 with ZERO = 0 gives true, and any other type gives false
    // whatever the flag says.
    auto tipo = [](const QString& sql, const QVariant& cst, const char* extra = nullptr) {
        data::Query q(&Data_Base());
        q.SQL().SetText(sql);
        q.ParamByName(QStringLiteral("cst"))->SetValue(cst);
        q.Open();
        // A situation not registered counts as creditable.
        if (q.IsEmpty()) return true;
        if (q.FieldByName(QStringLiteral("TIPO"))->AsFloat() == 1 &&
            (!extra || q.FieldByName(QLatin1String(extra))->AsFloat() != 1))
            return true;
        return false;
    };
    const bool ipi = tipo(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0) TIPO FROM VELDA_FIS.SITUACAO_TRIBUTARIA_IPI "
                                         "WHERE CODIGO_SITUACAO_IPI = :cst"),
                          Q_Item_Entrada.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"))->Value());
    // One creditable tax is enough. IPI is asked first, then ICMS, then PIS/COFINS, and each later
    // query is made only when the ones before it said no.
    bool creditavel = ipi;
    if (!creditavel) {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0) TIPO, NVL(SUBSTITUICAO_TRIBUTARIA, 0) ST FROM "
                                       "VELDA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :cst"));
        q.ParamByName(QStringLiteral("cst"))->SetValue(Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->Value());
        q.Open();
        // ICMS does not go through the lambda because its second flag works the other way round:
        // substitution alone makes it creditable, where the lambda's flag takes the credit away.
        creditavel = q.IsEmpty() || Valor(q, "TIPO") == 1 || Valor(q, "ST") == 1;
    }
    if (!creditavel)
        creditavel = tipo(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0) TIPO, NVL(TRIBUTADO_ALIQUOTA_ZERO, 0) ZERO "
                                         "FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :cst"),
                          Q_Item_Entrada.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"))->Value(), "ZERO");
    if (!creditavel) return;

    ReabreItens();
    // The walk skips the occurrence-report check; the user's later saves of this opening still make it.
    const int solicitaAntes = solicita_boletim_ocorrencia;
    solicita_boletim_ocorrencia = 0;
    try {
        // Edit followed by Post changes nothing directly; what counts are the post events, which
        // recompute the item and repeat the other checks. One refused item raises and ends the
        // walk there, leaving the later items as they were.
        for (Q_Item_Entrada.First(); !Q_Item_Entrada.Eof(); Q_Item_Entrada.Next()) {
            Q_Item_Entrada.Edit();
            // The item screen recomputes the unit cost here once it exists.
            Q_Item_Entrada.Post();
        }
    } catch (...) {
        solicita_boletim_ocorrencia = solicitaAntes;
        // A refusal arrives here as an exception too. The flag is restored first and the exception
        // passed on, otherwise the check would stay off for the rest of this opening of the
        // screen.
        throw;
    }
    solicita_boletim_ocorrencia = solicitaAntes;
}

// Derives the fields the user does not type (stock quantity, asset keys, COFINS data) and checks
// lots and ST. Called by Q_Item_EntradaBeforePost while the record is still being edited, so the
// values set here go into the same post.
void TF_Nota_Entrada_Detalhe_Novo::BeforePostItemEntrada() {
    data::Query& i = Q_Item_Entrada;
    auto campo = [&i](const char* nome) { return i.FieldByName(QLatin1String(nome)); };
    // The quantity in stock units, when the material converts the entry unit.
    {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT VELDA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(:material, :quantidade, :unidade) Q "
            "FROM DUAL"));
        q.ParamByName(QStringLiteral("material"))->SetValue(campo("CODIGO_MATERIAL")->Value());
        q.ParamByName(QStringLiteral("quantidade"))->SetValue(campo("QUANTIDADE_UND")->Value());
        q.ParamByName(QStringLiteral("unidade"))->SetValue(campo("UNIDADE_ENTRADA")->Value());
        q.Open();
        const double convertida = Valor(q, "Q");
        // A conversion of zero, null or less means the function gave no usable quantity, and the
        // one from the item's own conversion is taken. If 5 units convert to 60, QUANTIDADE
        // becomes 60; with no result it takes QUANTIDADE_CONVERSAO.
        if (convertida > 0)
            campo("QUANTIDADE")->SetAsFloat(convertida);
        else
            campo("QUANTIDADE")->SetValue(campo("QUANTIDADE_CONVERSAO")->Value());
    }
    // An item kept by lots: the stock quantity must be what its lots hold (while a lot is being added the
    // lots are still being typed).
    TF_Nota_Entrada_Detalhe_Item_Novo* tela = F_Nota_Entrada_Detalhe_Item_Novo;
    // Only an edited item is compared: a new one has no stored key yet to which lots could belong.
    if (tela && campo("UTILIZA_LOTE_VALIDADE")->AsString() == QLatin1String("S") && i.State() == data::dsEdit &&
        !tela->ClickAdiciona) {
        data::Query& total = tela->Q_TotalLote;
        total.Close();
        // The query may declare either name for its parameter, so each is looked for and set to
        // the same item key; a name it does not have is skipped.
        for (const char* p : {"sequencial_item_entrada", "sequencial_item_transferencia"})
            if (data::Param* parametro = total.Params().FindParam(QLatin1String(p)))
                parametro->SetValue(campo("SEQUENCIAL_ITEM_ENTRADA")->Value());
        total.Open();
        // Compared through ComparaDecimais with 4 places, not with ==, so rounding noise in the
        // sum of the lots does not refuse a matching quantity.
        if (ComparaDecimais(4, Valor(i, "QUANTIDADE_UND"), Valor(total, "QUANTIDADE")) != 0) {
            // The unattended import records the divergence under the protocol being processed and
            // goes on with the item; only an interactive save stops here.
            if (ImportacaoAutomaticaMultiCTe) {
                F_Nota_Entrada_Novo->GravaLogErroMultiCTE(
                    F_Nota_Entrada_Novo->Q_MultiCTE.FieldByName(QStringLiteral("PROTOCOLO_INTEGRACAO"))->Value(), kMultiCTe);
            } else {
                DesfazAntesDaRecusa();
                ui::MessageDlg(QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"), ui::mtError,
                               {ui::mbOK});
                if (i.State() == data::dsBrowse) i.Edit();
                rtl::Abort();
            }
        }
    }
    // The asset's brand, then its model within that brand; an unknown code leaves the key empty.
    auto chave = [](const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros) {
        data::Query q(&Data_Base());
        q.SQL().SetText(sql);
        for (const auto& [nome, valor] : parametros) q.ParamByName(QLatin1String(nome))->SetValue(valor);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
    };
    if (!campo("CODIGO_MARCA_BEM")->IsNull())
        campo("ID_MARCA_BEM")->SetValue(chave(QStringLiteral("SELECT ID_MARCA_BEM FROM VELDA_FIS.MARCA_BEM "
                                                             "WHERE CODIGO_MARCA_BEM = :codigo"),
                                              {{"codigo", campo("CODIGO_MARCA_BEM")->Value()}}));
    // Must come after the brand, because ID_MARCA_BEM is one of its parameters. If the brand was
    // not found that key is null, the comparison in SQL matches no row, and the model ends up
    // empty too.
    if (!campo("CODIGO_MODELO_BEM")->IsNull())
        campo("ID_MODELO_BEM")->SetValue(chave(QStringLiteral("SELECT ID_MODELO_BEM FROM VELDA_FIS.MODELO_BEM "
                                                              "WHERE CODIGO_MODELO_BEM = :codigo AND ID_MARCA_BEM = :marca"),
                                               {{"codigo", campo("CODIGO_MODELO_BEM")->Value()},
                                                {"marca", campo("ID_MARCA_BEM")->Value()}}));
    if (tela && tela->controle_patrimonial == 1) {
        // An asset not yet coded is chosen on the item screen; a coded one stays.
        const data::Field* bem = i.FindField(QStringLiteral("CODIGO_BEM"));
        const bool semBem = !bem || bem->IsNull();
        // The code field and its search button go together. The menu colour marks the field as
        // locked.
        for (ui::Control* c : {static_cast<ui::Control*>(tela->DBEdit29), static_cast<ui::Control*>(tela->SpeedButton8)})
            c->SetEnabled(semBem);
        tela->DBEdit29->SetColor(semBem ? ui::clWindow : ui::clMenu);
        const data::Field* categoriaBem = i.FindField(QStringLiteral("ID_CATEGORIA_BEM"));
        // Both fields are optional in the item query, so they are looked for with FindField before
        // campo reads them by name. Without an asset category the depreciation choice stays as it
        // is.
        if (categoriaBem && !categoriaBem->IsNull() && i.FindField(QStringLiteral("CALCULAR_DEPRECIACAO")))
            campo("CALCULAR_DEPRECIACAO")->SetValue(chave(QStringLiteral("SELECT CALCULAR_DEPRECIACAO FROM VELDA_FIS.CATEGORIA "
                                                                         "WHERE ID_CATEGORIA = :categoria"),
                                                          {{"categoria", campo("ID_CATEGORIA_BEM")->Value()}}));
        // Keeps the base in step with the option, as the caller does for the original value, so an
        // item without CIAP does not store a base left from before.
        if (Valor(i, "GERAR_CIAP_BEM") == 0) campo("VALOR_BASE_CIAP_BEM")->SetAsFloat(0);
    }

    // ST: with credit the three values are required; without it, the retained ST needs its format.
    auto categoria = CategoriaDaNota();
    // A category for ST reimbursement skips this whole block: its ST fields are neither demanded
    // nor reset.
    if (DaCategoria(*categoria, "RESSARCIMENTO_ST") == 0) {
        bool st = false;
        if (!campo("CODIGO_SITUACAO_TRIBUTARIA")->IsNull()) {
            data::Query q(&Data_Base());
            q.SQL().SetText(QStringLiteral("SELECT NVL(SUBSTITUICAO_TRIBUTARIA, 0) ST FROM VELDA_FIS.SITUACAO_TRIBUTARIA "
                                           "WHERE CODIGO_SITUACAO_TRIBUTARIA = :cst"));
            q.ParamByName(QStringLiteral("cst"))->SetValue(campo("CODIGO_SITUACAO_TRIBUTARIA")->Value());
            q.Open();
            st = !q.IsEmpty() && Valor(q, "ST") == 1;
        }
        TF_Nota_Entrada_Detalhe_Item_Novo* tela = F_Nota_Entrada_Detalhe_Item_Novo;
        // Refusal that also leads the user to the field: after the box it opens the ICMS ST tab
        // and focuses the given control. The rollback comes first, as in the other refusals, and
        // without the item screen only the box is shown.
        auto recusa = [this, tela](const QString& texto, ui::Control* foco) {
            DesfazAntesDaRecusa();
            ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
            if (tela) {
                tela->PageControl4->SetActivePage(tela->tsICMSST);
                if (foco && foco->CanFocus()) foco->SetFocus();
            }
            rtl::Abort();
        };
        if (st) {
            // Each of the three is checked on its own, so the message names the missing one and
            // the focus goes to it. Null counts as missing, since Valor reads it as 0.
            if (Valor(i, "BASE_CALCULO_ICMS_ST") == 0)
                recusa(QStringLiteral("Informe Base Calculo ICMS ST "), tela ? tela->DbEdtBaseCalculoAproveitamentoICMSST : nullptr);
            if (Valor(i, "ALIQUOTA_ICMS_ST") == 0)
                recusa(QStringLiteral("Informe Aliquota ICMS ST "), tela ? tela->DbEdtAliquotaAproveitamentoICMSST : nullptr);
            if (Valor(i, "VALOR_ICMS_ST") == 0)
                recusa(QStringLiteral("Informe Valor ICMS ST "), tela ? tela->DbEdtValorAproveitamentoICMSST : nullptr);
            // The retained fields are cleared only after the three checks, so a refused save
            // leaves what the user typed in them.
            campo("FORMATO_ICMS_ST_RETIDO")->Clear();
            for (const char* c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO"})
                campo(c)->SetAsFloat(0);
        } else {
            // The mirror of the branch above: ST that gives no credit must not leave a credit base
            // or rate in the item.
            for (const char* c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST"})
                campo(c)->SetAsFloat(0);
            const double formato = Valor(i, "FORMATO_ICMS_ST_RETIDO");
            // Format 2 states the ST only in the retained fields, so VALOR_ICMS_ST goes to 0 even
            // if it was typed. A null is also turned into 0, so the field is stored with a number.
            if (formato == 2 || campo("VALOR_ICMS_ST")->IsNull()) campo("VALOR_ICMS_ST")->SetAsFloat(0);
            const bool comFormato = formato == 1 || formato == 2;
            // An ST value of 80 with no format is refused, because nothing would say how it was
            // retained. With no value and no format, the item simply has no ST and passes.
            if (Valor(i, "VALOR_ICMS_ST") > 0 && !comFormato)
                recusa(QStringLiteral("Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor de ICMS ST, "
                                      "é Obrigatório Informar o Formato!"), tela ? tela->DBLCBFormatoICMSST : nullptr);
            // Format 2 needs the base and the rate behind the value; format 1 does not, and only
            // the value check below applies to it.
            if (formato == 2 && (Valor(i, "BASE_CALCULO_ICMS_ST_RETIDO") == 0 || Valor(i, "ALIQUOTA_ICMS_ST_RETIDO") == 0))
                recusa(QStringLiteral("Quando ICMS ST Sem Aproveitamento de Crédito e Formato ICMS/ST Apurado no "
                                      "Momento da Entrada no Estabecimento, é Obrigatório Informar Base de Calculo, "
                                      "Aliquota e Valor!"), tela ? tela->DBLCBFormatoICMSST : nullptr);
            if (comFormato && Valor(i, "VALOR_ICMS_ST_RETIDO") == 0)
                recusa(QStringLiteral("Quando ICMS ST Sem Aproveitamento de Crédito e for informado o Formato, é "
                                      "Obrigatório Informar o valor de ICMS ST!"), tela ? tela->DBLCBFormatoICMSST : nullptr);
        }
    }
    // PIS and COFINS share one tax situation on the item, so the COFINS one is overwritten on each
    // save; change the PIS field, not this one.
    campo("SITUACAO_TRIBUTARIA_COFINS")->SetValue(campo("SITUACAO_TRIBUTARIA_PIS")->Value());
    campo("ALIQUOTA_PIS")->SetValue(campo("ALIQUOTA_PERCENTUAL_PIS")->Value());
    campo("ALIQUOTA_COFINS")->SetValue(campo("ALIQUOTA_PERCENTUAL_COFINS")->Value());
    // The COFINS base follows the PIS base only when the supplier's invoice shows no ICMS. With
    // ICMS shown, the COFINS base already in the item is kept.
    if (Valor(i, "VALOR_ICMS_DESTACADO_NFE") == 0) campo("BASE_CALCULO_COFINS")->SetValue(campo("BASE_CALCULO_PIS")->Value());
}

// Compares the item's cost lines with its value, and then the service-order quantity with the
// item's. True lets the save go on, even after a warning; false makes the caller abort.
bool TF_Nota_Entrada_Detalhe_Novo::Verifica_RateioItem() {
    data::Query& i = Q_Item_Entrada;
    data::Query c(&Data_Base());
    c.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) N, NVL(SUM(NVL(VALOR, 0)), 0) VALOR, NVL(SUM(NVL(QUANTIDADE_OS_MANUTENCAO, 0)), 0) QUANTIDADE\n"
        "  FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA\n"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND CODIGO_MATERIAL = :material AND CODIGO_ALMOXARIFADO = :almoxarifado"));
    c.ParamByName(QStringLiteral("nota"))->SetValue(i.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    c.ParamByName(QStringLiteral("material"))->SetValue(i.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    c.ParamByName(QStringLiteral("almoxarifado"))->SetValue(i.FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->Value());
    c.Open();
    // Formatted once, for two uses: it is the text compared with the expected value and the one
    // shown in the warning, so the user sees the same figures that were compared.
    const QString distribuido = Formata(Valor(c, "VALOR"));
    auto aviso = [&distribuido](const QString& esperado) {
        ui::MessageDlg(QStringLiteral("O total do rateio custo ( ") + distribuido + QStringLiteral(" ) não confere com o ") +
                           QStringLiteral("\r\n") + QStringLiteral("valor da nota ( ") + esperado + QStringLiteral(" ) !"),
                       ui::mtWarning, {ui::mbOK});
    };
    // An item without goods value is not refused here. It expects no distribution, so lines found
    // for it only bring the warning, with "0,00" as the expected value.
    if (Valor(i, "VALOR_MERCADORIA") == 0) {
        // The item's lines as the item screen lists them.
        if (Valor(c, "N") > 0) aviso(QStringLiteral("0,00"));
        return true;
    }
    const double produtos =
        hostdb::decimal::add(Valor(Nota(), "TOTAL_PRODUTOS"), Valor(Nota(), "VALOR_SERVICO"));
    double esperado = Valor(i, "VALOR_TOTAL");
    if (Valor(Nota(), "DESCONTOS") > 0 && produtos > 0)
        esperado = hostdb::decimal::sub(esperado, Valor(i, "DESCONTO_NOTA"));
    esperado = hostdb::decimal::add(
        esperado, hostdb::decimal::add(Valor(i, "VALOR_FRETE"), Valor(i, "DESPESAS_ACESSORIAS")));
    // Retained ST gives no credit and so is part of the cost. It is added only when VALOR_ICMS_ST
    // is not positive, so the same tax does not enter under both fields: 985 with a retained ST of
    // 15 expects 1000.
    if (Valor(i, "VALOR_ICMS_ST") <= 0)
        esperado = hostdb::decimal::add(esperado, Valor(i, "VALOR_ICMS_ST_RETIDO"));
    const QString textoEsperado = Valor(i, "VALOR_TOTAL") != 0 ? Formata(esperado) : QString();
    if (textoEsperado != distribuido) {
        // While the XML import fills the note it writes its own distribution.
        if (!F_Dados_XML_Novo || !F_Dados_XML_Novo->Visible() || NotaRecemImportada) {
            // Outside the XML import, or once the note has just been imported, a wrong total is
            // only pointed out. The user may save the item first and correct the distribution
            // afterwards.
            aviso(textoEsperado);
            return true;
        }
        return false;
    }
    const double quantidadeOS = Valor(c, "QUANTIDADE");
    // Reached only when the values match. The quantity refuses the item when three things hold
    // together: it differs at 4 places, the note demands the service order, and the note's
    // situation is not "F". An item of 10 with 8 distributed to orders is refused on such a note
    // and accepted on one that makes no demand.
    if (ComparaDecimais(4, Valor(i, "QUANTIDADE_CONVERSAO"), quantidadeOS) == 0 ||
        Valor(Nota(), "EXIGE_OS_MNT_APLICACAO_DIRETA") != 1 ||
        Nota().FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("F"))
        return true;
    DesfazAntesDaRecusa();
    ui::MessageDlg(QStringLiteral("A quantidade ( ") + Numero(quantidadeOS) +
                       QStringLiteral(" ) da ordem de serviço na distribuição não confere com a ") +
                       QStringLiteral("\r\n") + QStringLiteral("quantidade do item ( ") +
                       Numero(Valor(i, "QUANTIDADE_CONVERSAO")) + QStringLiteral(" ) ! Por Favor verifique!"),
                   ui::mtError, {ui::mbOK});
    return false;
}
