// "&Importar" of the third-generation import screen: the checks before any database work, the note with
// its links, items, learnt mappings and titles in one transaction, and what follows the commit (the
// register, the stored XML, the check-and-close, the recipient manifest, the detail).

#include <QDate>
#include <QDateTime>

#include "core/C_DetailGrid2.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "edoc/factory/U_RetornoManager.h"
#include "incoming/xml/U_Dados_XML_Novo.h"
#include "incoming/xml/U_Gravacao_Nota_Entrada_XML.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace {

const QString kInformacao = QStringLiteral(".:: Informação ::.");

// The focus goes to the field at fault before the box opens, so the user is already there when it
// closes. Control never returns to the caller, which is why the checks below need no else.
[[noreturn]] void Informa(const QString& texto, ui::WinControl* foco = nullptr) {
    if (foco && foco->CanFocus()) foco->SetFocus();
    ui::MessageBox(texto, kInformacao, ui::MB_OK | ui::MB_ICONINFORMATION);
    rtl::Abort();
}

// Like Informa, this never returns; code after a call may rely on the condition having been met.
[[noreturn]] void Erro(const QString& texto) {
    ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
    rtl::Abort();
}

// A header text as a number: "" gives 0, otherwise "." is the decimal point.
double NumeroTexto(const QString& texto) {
    if (texto.trimmed().isEmpty()) return 0;
    return NumeroXML(texto);
}

// "." as the decimal separator, as the document writes its numbers.
const rtl::TFormatSettings& Ponto() {
    // Built on the first call and shared from then on, so every conversion through it reads
    // 1234.56 alike, whatever separators the workstation uses.
    static const rtl::TFormatSettings f = [] {
        rtl::TFormatSettings s;
        s.DecimalSeparator = u'.';
        s.ThousandSeparator = u',';
        return s;
    }();
    return f;
}

QString Mensagem(const std::exception& e) {
    // The library's own exception gives its text directly; for other exceptions what() is read as
    // UTF-8, so that accents survive.
    if (const auto* r = dynamic_cast<const rtl::Exception*>(&e)) return r->Message();
    return QString::fromUtf8(e.what());
}

// Text that is not a whole number counts as 0: " 15 " gives 15, "12a" and "" give 0. Callers treat
// 0 as a field not filled in.
int ComoInteiroTexto(const QString& texto) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : 0;
}

}  // namespace

// ---- Phase A ----

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ChecagensAntesDaGravacao() {
    // These checks run before B_GravaClick opens a transaction, so each may leave by a message box
    // with nothing to undo and no lock held while the user reads.
    const double categoriaEdit = ComoInteiroTexto(edt_CategoriaEntrada->Text());
    // A blank or invalid category keeps the earlier SeqCategoriaEntrada here; the check on
    // categoriaEdit further down then stops the save.
    if (categoriaEdit != 0) SeqCategoriaEntrada = categoriaEdit;
    // Today comes from the server, so a wrong clock on the workstation neither blocks a note nor
    // lets a future one in.
    const QDate hoje = DataHoraServidor().date();
    // The second generation's texts begin with nNF.
    const QString pre = segundaGeracao_ ? PrefixoNota() : QString();
    if (edt_Data->IsEmpty()) Informa(pre + QStringLiteral("Operação não realizada! Data Entrada deve ser informada"), edt_Data);
    // Today itself is accepted; the first date refused is tomorrow.
    if (edt_Data->Date() > hoje)
        Informa(pre + QStringLiteral("Operação não realizada! Data Entrada não pode ser superior a data atual."), edt_Data);
    // A missing issue date and one in the future share a single message.
    if (edt_DataEmi->IsEmpty() || edt_DataEmi->Date() > hoje)
        Informa(pre + QStringLiteral("Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada."),
                edt_DataEmi);
    if (categoriaEdit == 0)
        Informa(pre + QStringLiteral("Operação não realizada! Categoria de Entrada deve ser informada."), edt_CategoriaEntrada);
    // An order is demanded only while its group is on screen and the category requires one, since
    // the user could not fill in a hidden group.
    if (GBOrdemCompra->Visible() && ordemCompraObrigatoria(categoriaEdit) && RxMemoryOrdemCompra.IsEmpty())
        Informa(QStringLiteral("Operação não realizada! Ordem de Compra deve ser preenchida, pois na Categoria Informada é Obrigatório."));
    if (contrato_despesa == 1) {
        if (ComoInteiroTexto(edtContrato->Text()) == 0)
            Informa(QStringLiteral("Operação não realizada! Contrato de Despesa deve ser preenchido, pois na Categoria Informada é Obrigatório."));
        // A due date equal to the entry date passes; one day earlier is refused.
        if (edtDataVencimento->Date() < edt_Data->Date())
            Informa(QStringLiteral("Operação não realizada! A data de entrada da nota não pode ser maior que a data de vencimento da "
                                   "parcela do título do contrato"));
    }
    if (ordem_compra_animais == 1 && RxMemoryOcAnimais.IsEmpty())
        Informa(QStringLiteral("Operação não realizada! Uma Ordem de Compra de Animais deve ser informada, pois na Categoria "
                               "Informada é Obrigatório."));
    if (solicita_boletim_ocorrencia == 1 && RxMemoryBO.IsEmpty())
        Informa(QStringLiteral("Operação não realizada! Um Boletim de Ocorrência deve ser informado, pois na Categoria Informada é "
                               "Obrigatório."));
    // The supplier of the title row the table stands on is compared with the note's. A difference
    // is allowed, but only after the user confirms it; any answer but yes ends the save.
    if (!RxMTitulos.IsEmpty() && RxMTitulos.FieldByName(QStringLiteral("Fornecedor"))->AsFloat() != codFornecNf) {
        if (ui::MessageDlg(QStringLiteral("O Fornecedor informado no Título a Pagar é diferente do Fornecedor da Nota de Entrada.") +
                               QStringLiteral("\r") +
                               QStringLiteral("Deseja realmente importar a nota, sendo o fornecedor do título diferente do "
                                              "fornecedor da nota?"),
                           ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
            Informa(QStringLiteral("Operação não realizada!"));
    }
    // The related documents are searched again instead of trusting the grid, whose statuses date
    // from when the rows were loaded. The second generation skips this.
    if (TipoDocumento == QLatin1String("CTe") && !RxMemoryDocRelacionados.IsEmpty() && !segundaGeracao_) {
        const QString docs = QStringLiteral("\"Documentos Referenciados\"");
        // Makes sure the search has its statement even if carregaDocumentosRelacionados did not
        // run on this screen.
        PreparaBuscaNotaEntradaSaida();
        for (RxMemoryDocRelacionados.First(); !RxMemoryDocRelacionados.Eof(); RxMemoryDocRelacionados.Next()) {
            const QString chave = RxMemoryDocRelacionados.FieldByName(QStringLiteral("chaveacesso"))->AsString();
            Q_BuscaNotaEntradaSaida.Close();
            Q_BuscaNotaEntradaSaida.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
            Q_BuscaNotaEntradaSaida.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
            Q_BuscaNotaEntradaSaida.Open();
            // Erro does not return, so the fields read below belong to an existing row.
            if (Q_BuscaNotaEntradaSaida.IsEmpty())
                Erro(QStringLiteral("Atenção! Não foi encontrada a Nota de Entrada ou Saída correspondente a Nota informada em ") + docs +
                     QStringLiteral("!\rChave de acesso: ") + chave + QStringLiteral("\rÉ necessário lança-la primeiro."));
            const QString tipo = Q_BuscaNotaEntradaSaida.FieldByName(QStringLiteral("TIPO"))->AsString();
            const QString situacao = Q_BuscaNotaEntradaSaida.FieldByName(QStringLiteral("SITUACAO"))->AsString();
            if (tipo == QLatin1String("E") && situacao != QLatin1String("F"))
                Erro(QStringLiteral("Atenção! A Nota de Entrada correspondente a Nota informada em ") + docs +
                     QStringLiteral(" não está \"FECHADA\"!\rChave de acesso: ") + chave +
                     QStringLiteral("\rÉ necessário fechar essa nota primeiro."));
            if (tipo == QLatin1String("S") && situacao != QLatin1String("I"))
                Erro(QStringLiteral("Atenção! A Nota de Saida correspondente a Nota informada em ") + docs +
                     QStringLiteral(" não está \"AUTORIZADA\"!\rChave de acesso: ") + chave +
                     QStringLiteral("\rÉ necessário verificar a situação da nota primeiro."));
        }
    }
}

// ---- Phase B ----

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ChecagensNaTransacao() {
    // A row still being edited is posted first, so that the checks and sums below see what the
    // user typed last.
    if (RxMemoryData.State() != data::dsBrowse) RxMemoryData.Post();
    if (RxMDistribuicaoCusto.State() != data::dsBrowse) RxMDistribuicaoCusto.Post();
    auto campo = [this](const char* nome) { return RxMemoryData.FieldByName(QString::fromLatin1(nome)); };
    // Brings the rows of one target product together, in the order of their grouping flag within
    // it.
    RxMemoryData.SetIndexFieldNames(QStringLiteral("ProdutoPara;AgruparMaterial"));
    RxMemoryData.DisableControls();
    {
        // Gives the grid its controls back exactly once: by a call just before a message box, or
        // by the destructor on any way out, exceptions included. The ativo flag stops a second
        // call from enabling controls that another DisableControls may still hold.
        struct Libera {
            data::Dataset& d;
            bool ativo = true;
            void operator()() {
                if (ativo) d.EnableControls();
                ativo = false;
            }
            ~Libera() { (*this)(); }
        } libera{RxMemoryData};
        // The order of the pairs is the order of the complaints: with several fields blank, the
        // first of this list is reported.
        static const std::pair<const char*, const char*> kPara[] = {
            {"ProdutoPara", "Existe campo Para do produto que deve ser informado."},
            {"CfopPara", "Existe campo Para do CFOP que deve ser informado."},
            {"IcmsPara", "Existe campo Para do ICMS que deve ser informado."},
            {"IpiPara", "Existe campo Para do IPI que deve ser informado."},
            {"CofinsPara", "Existe campo Para do Pis/Cofins que deve ser informado."},
        };
        for (RxMemoryData.First(); !RxMemoryData.Eof(); RxMemoryData.Next()) {
            // Rows that LinhaAgrupada reports as grouped are not asked for target fields of their
            // own.
            if (!LinhaAgrupada(RxMemoryData)) {
                for (const auto& [nome, texto] : kPara)
                    if (campo(nome)->AsString().trimmed().isEmpty()) {
                        // Enabled before the box, so the grid behind it shows the row being
                        // complained about.
                        libera();
                        if (!segundaGeracao_) Informa(QString::fromUtf8(texto));
                        // The product's caption is written in lower case there.
                        ui::MessageBox(PrefixoNota() + QString::fromUtf8(texto),
                                       std::string_view(nome) == "ProdutoPara" ? QStringLiteral("informação")
                                                                               : QStringLiteral("Informação"),
                                       ui::MB_OK | ui::MB_ICONINFORMATION);
                        rtl::Abort();
                    }
                // The operation check may stop the save, so the grid is released before it. Libera
                // acts once: from the first row that gets here, the rest of the walk runs with the
                // controls enabled.
                libera();
                // The first generation checks no operation and no length of the CFOP.
                if (!primeiraGeracao_) validaCFOPOperacao(campo("CfopDe")->AsString(), campo("CfopPara")->AsString());
                // Counts characters: "110" is refused and "1102" passes.
                if (segundaGeracao_ && !primeiraGeracao_ && campo("CfopPara")->AsString().size() < 4) {
                    ui::MessageDlg(nNF + QStringLiteral(" - O Campo CFOP Para ") + campo("CfopPara")->AsString() +
                                       QStringLiteral(" não pode ser menor que 4 dígitos."),
                                   ui::mtWarning, {ui::mbOK});
                    rtl::Abort();
                }
            }
            // Outside the grouping test on purpose of its condition: a grouped row needs its
            // remittance note as well when remittance returns are being recorded.
            if (campo("SequencialNotaSaida")->IsNull() && vRealizaApontamentoRetornoNotaRemessa == 1) {
                libera();
                Informa(QStringLiteral("Existe campo Nota Remessa que deve ser informado."));
            }
        }
    }
    // The first generation has no distribution grid: its direct-application costs come from the orders.
    if (!primeiraGeracao_) propoeDistribuicaoAplicacaoDireta();
    if (!segundaGeracao_) {
        propoeDistribuicaoMultiCte();
        propoeDistribuicaoFrete();
    }

    // Direct-application items against their cost distribution.
    RxMDistribuicaoCustoAux.EmptyTable();
    // A filter left on would hide other items' rows and make their totals come out short.
    RxMDistribuicaoCusto.SetFiltered(false);
    for (RxMDistribuicaoCusto.First(); !RxMDistribuicaoCusto.Eof(); RxMDistribuicaoCusto.Next()) {
        RxMDistribuicaoCustoAux.Append();
        for (const char* c : {"id_item", "ProdutoPara", "CodigoAlmoxarifado", "CodigoContaContabil", "Valor"})
            RxMDistribuicaoCustoAux.FieldByName(QString::fromLatin1(c))->SetValue(RxMDistribuicaoCusto.FieldByName(QString::fromLatin1(c))->Value());
        const data::Field* objeto = RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoObjetoCusto"));
        // A row without a cost object leaves the field unset in the copy.
        if (!objeto->IsNull()) RxMDistribuicaoCustoAux.FieldByName(QStringLiteral("CodigoObjetoCusto"))->SetValue(objeto->Value());
        RxMDistribuicaoCustoAux.Post();
    }
    if (segundaGeracao_ && !primeiraGeracao_) ConfereDistribuicaoV2();
    QStringList produtos;
    // Lists each product with at least one direct-application row once. For the second generation
    // the loop ends at once and the list stays empty, so the comparison below is the third
    // generation's alone.
    for (RxMemoryData.First(); !RxMemoryData.Eof() && !segundaGeracao_; RxMemoryData.Next())
        if (campo("AplicacaoDireta")->AsInteger() == 1 && !produtos.contains(campo("ProdutoPara")->AsString()))
            produtos << campo("ProdutoPara")->AsString();
    for (const QString& p : produtos) {
        double s1 = 0, s2 = 0;
        // Every row of the product counts, direct application or not, each with its net value plus
        // ICMS ST: rows of 100.00 + 8.50 and 50.00 + 0 give 158.50.
        for (RxMemoryData.First(); !RxMemoryData.Eof(); RxMemoryData.Next())
            if (campo("ProdutoPara")->AsString() == p)
                s1 = hostdb::decimal::add(s1, hostdb::decimal::add(campo("ProdutoValorLiquido")->AsFloat(),
                                                                   campo("ValorIcmsST")->AsFloat()));
        CodigoProdutoAux = p.toDouble();
        for (RxMDistribuicaoCustoAux.First(); !RxMDistribuicaoCustoAux.Eof(); RxMDistribuicaoCustoAux.Next())
            if (RxMDistribuicaoCustoAux.FieldByName(QStringLiteral("ProdutoPara"))->AsString() == p)
                s2 = hostdb::decimal::add(
                    s2, rtl::StrToFloat(
                            RxMDistribuicaoCustoAux.FieldByName(QStringLiteral("Valor"))->AsString()));
        // The totals are compared as text, with no tolerance: 158.5 against 158.49 is refused.
        // Both sums therefore go through decimal addition, since the residue of binary addition
        // could make equal amounts print differently.
        const QString t1 = rtl::FloatToStr(s1), t2 = rtl::FloatToStr(s2);
        if (t1 != t2)
            throw rtl::Exception(nNF + QStringLiteral(" - Valor da Distribuição Financeira ") + t2 +
                                 QStringLiteral(" não confere com os itens da nota. Item:") + p + QStringLiteral(" = ") + t1);
    }

    // A note without titles passes; the totals must agree only when there are any.
    if (!RxMTitulos.IsEmpty()) {
        double t = 0;
        for (RxMTitulos.First(); !RxMTitulos.Eof(); RxMTitulos.Next())
            t += rtl::StrToFloat(RxMTitulos.FieldByName(QStringLiteral("Valor"))->AsString());
        double n = NumeroXML(ValorTotal);
        if (primeiraGeracao_) {
            // The first generation compares the titles with the items' values.
            n = 0;
            for (RxMemoryData.First(); !RxMemoryData.Eof(); RxMemoryData.Next())
                n += RxMemoryData.FieldByName(QStringLiteral("ProdutoValor"))->AsFloat();
        }
        // Both sides are brought to whole cents first: 100.004 and 100.00 both become 100 and
        // pass, while 100.40 and 100.00 are refused.
        if (rtl::RoundTo(t * 100, 0) / 100 != rtl::RoundTo(n * 100, 0) / 100) {
            if (!segundaGeracao_) Informa(QStringLiteral("Valor dos Títulos não confere com os itens da nota."));
            // Compared at cents as well: whole units would let titles of 100.40 pass on a note of 100.00.
            ui::MessageBox(PrefixoNota() + QStringLiteral("Valor dos Títulos não confere com os itens da nota."), QStringLiteral("Informação"),
                           ui::MB_OK | ui::MB_ICONINFORMATION);
            rtl::Abort();
        }
    }

    // The category decides what the entity must be: a customer for a return, a supplier otherwise.
    // The code found here is what InsereNotaEntrada writes.
    const bool devolucao = q_CategoriaEntrada.Active() && q_CategoriaEntrada.FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger() == 1;
    data::Query q(&Data_Base());
    if (!devolucao) {
        q.SQL().SetText(QStringLiteral("SELECT CODIGO_FORNECEDOR FROM VELDA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :ID_ENTIDADE"));
        q.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsFloat(IdEntidade);
        q.Open();
        if (q.IsEmpty()) {
            // Cleared so that the code of an earlier attempt does not remain after the refusal.
            if (segundaGeracao_) codFornec = 0;
            // RecusaGravacao leaves by an exception in both of its paths, so the read below has a
            // row.
            RecusaGravacao(PrefixoNota() + QStringLiteral("Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor."));
        }
        codFornec = q.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat();
        codigo_fornecedor = codFornec;
    } else {
        q.SQL().SetText(QStringLiteral("SELECT CODIGO_CLIENTE FROM VELDA_FIN.CLIENTE WHERE ID_ENTIDADE = :ID_ENTIDADE"));
        q.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsFloat(IdEntidade);
        q.Open();
        if (q.IsEmpty())
            RecusaGravacao(PrefixoNota() + QStringLiteral("Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente."));
        codCliente = q.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat();
    }
    // The second generation explains itself in a box and aborts. The third throws, and
    // B_GravaClick puts the note's number in front of the text.
    if (!EntidadeAtiva(IdEntidade) && segundaGeracao_)
        Erro(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    if (!EntidadeAtiva(IdEntidade))
        throw rtl::Exception(nNF + QStringLiteral(" - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro "
                                                  "de Entidades!"));

    // A note of this key is already stored: the entry dialog's refusal, also for the callers it never sees.
    const QString chave = QString(ChaveAcessoNFe).remove(QStringLiteral("NFe"));
    // The key is searched without its NFe prefix, the form InsereNotaEntrada stores. A note
    // without a key skips the search, for blank keys say nothing about two notes being the same.
    if (!chave.trimmed().isEmpty()) {
        data::Query d(&Data_Base());
        d.SQL().SetText(QStringLiteral("SELECT NOTA_ENTRADA, DATA_ENTRADA FROM VELDA_MAT.NOTA_ENTRADA\n"
                                       " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND CHAVE_ACESSO_NFE = :CHAVE\n"
                                       " ORDER BY SEQUENCIAL_NOTA_ENTRADA"));
        d.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
        d.ParamByName(QStringLiteral("CHAVE"))->SetAsString(chave);
        d.Open();
        // Sorted by sequence, so the box names the earliest stored note when there are several.
        if (!d.IsEmpty())
            Erro(QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: ") +
                 d.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString() + QStringLiteral("\r") + QStringLiteral("Data de Entrada: ") +
                 d.FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RecusaGravacao(const QString& texto) {
    // The third generation only throws: B_GravaClick rolls back and reports. For the others that
    // handler later finds no transaction open and skips its own rollback.
    if (!segundaGeracao_) throw rtl::Exception(texto);
    // The save stops here and takes its transaction back: undone before the box, so that no other clerk's
    // save waits on this one while the box waits for the clerk.
    if (Data_Base().InTransaction()) Data_Base().Rollback();
    ui::MessageBox(texto, QStringLiteral("Informação"), ui::MB_OK | ui::MB_ICONINFORMATION);
    rtl::Abort();
}

// Each material's direct-application rows against its distribution rows, from its first such row on.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ConfereDistribuicaoV2() {
    auto campo = [this](const char* nome) { return RxMemoryData.FieldByName(QString::fromLatin1(nome)); };
    // The inner loop below ends at the first change of product, so it depends on this order to
    // keep a product's rows together.
    RxMemoryData.SetIndexFieldNames(QStringLiteral("ProdutoPara;AgruparMaterial"));
    RxMemoryData.First();
    while (!RxMemoryData.Eof()) {
        const QString p = campo("ProdutoPara")->AsString();
        CodigoProdutoAux = p.toDouble();
        if (campo("AplicacaoDireta")->AsInteger() != 1) {
            RxMemoryData.Next();
            continue;
        }
        double s1 = 0;
        // The loop itself moves past the product, so the outer one must not advance again. With
        // rows of 50 not direct, then 30 direct and 20 not direct, the first was already skipped
        // and s1 is 30 + 20 = 50.
        while (!RxMemoryData.Eof() && campo("ProdutoPara")->AsString() == p) {
            // The net value alone is summed, without the ICMS ST that the third generation adds.
            s1 = hostdb::decimal::add(s1, campo("ProdutoValorLiquido")->AsFloat());
            RxMemoryData.Next();
        }
        double s2 = 0;
        for (RxMDistribuicaoCustoAux.First(); !RxMDistribuicaoCustoAux.Eof(); RxMDistribuicaoCustoAux.Next())
            if (RxMDistribuicaoCustoAux.FieldByName(QStringLiteral("ProdutoPara"))->AsString() == p)
                s2 = hostdb::decimal::add(
                    s2, rtl::StrToFloat(
                            RxMDistribuicaoCustoAux.FieldByName(QStringLiteral("Valor"))->AsString()));
        // At cents, as the titles: whole units would hide up to 0.50 of difference.
        if (rtl::RoundTo(s1, -2) != rtl::RoundTo(s2, -2)) {
            ui::MessageDlg(QStringLiteral("Valor da Distribuição Financeira não confere com os itens da nota. Item:") + p, ui::mtWarning,
                           {ui::mbOK});
            rtl::Abort();
        }
    }
}

// ---- Header and links ----

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::InsereNotaEntrada(double nota) {
    // Needs ChecagensNaTransacao to have run: codFornec or codCliente comes from there. The row
    // belongs to the caller's transaction, and nota must be a number newly drawn from the
    // sequence.
    const bool devolucao = q_CategoriaEntrada.Active() && q_CategoriaEntrada.FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger() != 0;
    data::Query modelo(&Data_Base());
    modelo.SQL().SetText(QStringLiteral("SELECT ID_MODELO_DOCUMENTO_EFD, CODIGO FROM VELDA_FIS.MODELO_DOCUMENTO_EFD WHERE CODIGO = :CODIGO"));
    modelo.ParamByName(QStringLiteral("CODIGO"))->SetAsString(Especie);
    modelo.Open();
    // An unknown model gives id 0 and an empty code; the empty code in turn keeps the energy
    // settings below out of the note.
    const double idModelo = modelo.IsEmpty() ? 0 : modelo.FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"))->AsFloat();
    const QString codigoModelo = modelo.IsEmpty() ? QString() : modelo.FieldByName(QStringLiteral("CODIGO"))->AsString();
    // Turns a municipality code into the city's id. A blank or unknown code gives null, so the
    // note is stored without the city; text that is not a number makes StrToFloat raise and ends
    // the save.
    auto cidade = [](const QString& ibge) -> QVariant {
        if (ibge.trimmed().isEmpty()) return QVariant();
        data::Query c(&Data_Base());
        c.SQL().SetText(QStringLiteral("SELECT ID_CIDADE FROM VELDA_FIN.CIDADE WHERE CODIGO_MUNICIPIO_IBGE = :IBGE"));
        c.ParamByName(QStringLiteral("IBGE"))->SetAsFloat(rtl::StrToFloat(ibge.trimmed()));
        c.Open();
        return c.IsEmpty() ? QVariant() : c.FieldByName(QStringLiteral("ID_CIDADE"))->Value();
    };
    const bool cte = TipoDocumento == QLatin1String("CTe");
    QString tipoFrete = QStringLiteral("C");
    // Only modFrete "0" gives C; any other content, an empty one included, gives F. A CT-e keeps
    // the C set above.
    if (!cte) tipoFrete = InfNFe().Texto(QStringLiteral("transp/modFrete")) != QLatin1String("0") ? QStringLiteral("F") : QStringLiteral("C");
    QString especie = QStringLiteral("NF");
    // Especie may hold the model's code or its name; both lead to the same short form, and
    // anything else is stored as NF.
    if (Especie == QLatin1String("55") || Especie == QLatin1String("NFe")) especie = QStringLiteral("NFe");
    if (Especie == QLatin1String("57") || Especie == QLatin1String("CTe")) especie = QStringLiteral("CTe");
    double vServico = 0;
    // Outside a service category the service value stays 0. Read with the fixed separators, so
    // "1234.56" does not depend on the workstation.
    if (vCategoriaServico != 0) vServico = rtl::StrToFloat(cte ? valorServico : TotalProdutos, Ponto());
    // The second generation: a CT-e is a service, an NF-e goods, whatever the category.
    if (segundaGeracao_) vServico = cte && !valorServico.trimmed().isEmpty() ? rtl::StrToFloat(valorServico, Ponto()) : 0;

    data::Query& i = Q_InsereNotaEntrada;
    // The note enters in status A, unchecked, marked as imported, and with its ICMS and IPI bases
    // at zero. VALUES follows the order of the column list, literals included, so a new column
    // needs its value at the same position.
    i.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_CLIENTE, CODIGO_EMPRESA,\n"
        "         NOTA_ENTRADA, SERIE, ESPECIE, DATA_EMISSAO, DATA_ENTRADA, DESPESAS_ACESSORIAS, VALOR_TOTAL, DESCONTOS,\n"
        "         TOTAL_PRODUTOS, SENHA, CONFERIDA, BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, ISENTOS_ICMS, OUTRAS_ICMS, BASE_IPI,\n"
        "         ALIQUOTA_IPI, VALOR_IPI, ISENTOS_IPI, OUTRAS_IPI, FRETE, SITUACAO, VALOR_TRANSFERIDO,\n"
        "         SEQUENCIAL_CATEGORIA_NOTA_ENT, USUARIO, TIPO_FRETE, PESO_BRUTO, PESO_LIQUIDO, ESPECIE_VOLUMES, DATA_LIVRO,\n"
        "         SUBSTITUICAO_ICMS, ORIGEM, UF, COMPLEMENTO, VALOR_SERVICO, IMPRESSAO_BASE_ICMS, PLACA_VEICULO, CODIGO_INDICE,\n"
        "         NECESSITA_AJUSTE_MANUAL, CHAVE_ACESSO_NFE, UF_PLACA, ACERTO_PESSOA_JURIDICA, VALOR_IMPOSTO_IMPORTACAO,\n"
        "         ID_MODELO_DOCUMENTO_EFD, SEQUENCIAL_CONDICAO_PAGAMENTO, IMPORTADA, CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO,\n"
        "         ORIGEM_FRETE, DESTINO_FRETE, ID_MODALIDADE_TRANSPORTE, ID_CONTRATO, VENCIMENTO_PARCELA)\n"
        "  VALUES (:SEQUENCIAL_NOTA_ENTRADA, :CODIGO_FORNECEDOR, :CODIGO_CLIENTE, :CODIGO_EMPRESA,\n"
        "         :NOTA_ENTRADA, :SERIE, :ESPECIE, :DATA_EMISSAO, :DATA_ENTRADA, :DESPESAS_ACESSORIAS, :VALOR_TOTAL, :DESCONTOS,\n"
        "         :TOTAL_PRODUTOS, :SENHA, 'N', 0, 0, 0, 0, 0, 0,\n"
        "         0, :VALOR_IPI, 0, 0, :FRETE, 'A', 0,\n"
        "         :SEQUENCIAL_CATEGORIA_ENTRADA, :USUARIO, :TIPO_FRETE, :PESO_BRUTO, :PESO_LIQUIDO, :ESPECIE_VOLUMES, :DATA_LIVRO,\n"
        "         :SUBSTITUICAO_ICMS, 'M', :UF, 0, :VALOR_SERVICO, 0, :PLACA_VEICULO, 1,\n"
        "         0, :CHAVE_ACESSO_NFE, :UF_PLACA, 0, 0,\n"
        "         :ID_MODELO_DOCUMENTO_EFD, NULL, 1, :CODIGO_TIPO_LIGACAO, :CODIGO_GRUPO_TENSAO,\n"
        "         :ORIGEM_FRETE, :DESTINO_FRETE, :ID_MODALIDADE_TRANSPORTE, :ID_CONTRATO, :VENCIMENTO_PARCELA);\n"
        "END;"));
    auto p = [&](const char* nome) { return i.ParamByName(QString::fromLatin1(nome)); };
    p("SEQUENCIAL_NOTA_ENTRADA")->SetAsFloat(nota);
    // Exactly one of the two codes is filled and the other is null, following the category's
    // return flag.
    p("CODIGO_FORNECEDOR")->SetValue(devolucao ? QVariant() : QVariant(codFornec));
    p("CODIGO_CLIENTE")->SetValue(devolucao ? QVariant(codCliente) : QVariant());
    p("CODIGO_EMPRESA")->SetAsFloat(CodigoEmpresa);
    p("NOTA_ENTRADA")->SetAsString(NumeroNota);
    p("SERIE")->SetAsString(Serie);
    p("ESPECIE")->SetAsString(especie);
    p("DATA_EMISSAO")->SetValue(edt_DataEmi->DateValue());
    p("DATA_ENTRADA")->SetValue(edt_Data->DateValue());
    p("DESPESAS_ACESSORIAS")->SetAsFloat(NumeroTexto(DespesasAcessorias));
    p("VALOR_TOTAL")->SetAsFloat(NumeroTexto(ValorTotal));
    p("DESCONTOS")->SetAsFloat(NumeroTexto(Descontos));
    // The counterpart of VALOR_SERVICO, so that one amount does not count twice. In the third
    // generation a service category with products of 500.00 stores 500.00 as service and 0 here;
    // in the second a CT-e stores 0 here and an NF-e its total.
    p("TOTAL_PRODUTOS")->SetAsFloat((segundaGeracao_ ? cte : vCategoriaServico != 0) ? 0 : NumeroTexto(TotalProdutos));
    p("SENHA")->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_SENHA_NOTA")));
    p("VALOR_IPI")->SetAsFloat(NumeroTexto(ValorIPINota));
    p("FRETE")->SetAsFloat(NumeroTexto(ValorFrete));
    p("SEQUENCIAL_CATEGORIA_ENTRADA")->SetValue(SeqCategoriaEntrada);
    p("USUARIO")->SetAsString(UsuarioAtual());
    p("TIPO_FRETE")->SetAsString(tipoFrete);
    p("PESO_BRUTO")->SetAsFloat(NumeroTexto(PesoBruto));
    p("PESO_LIQUIDO")->SetAsFloat(NumeroTexto(PesoLiquido));
    p("ESPECIE_VOLUMES")->SetAsString(EspVol);
    p("DATA_LIVRO")->SetValue(edt_Data->DateValue());
    p("SUBSTITUICAO_ICMS")->SetAsFloat(NumeroTexto(SubstituicaoICMS));
    p("UF")->SetAsString(UF);
    p("VALOR_SERVICO")->SetAsFloat(vServico);
    p("PLACA_VEICULO")->SetAsString(PlacaTransporte);
    // Stripped exactly as in the duplicate check, which could not find the note otherwise.
    p("CHAVE_ACESSO_NFE")->SetAsString(QString(ChaveAcessoNFe).remove(QStringLiteral("NFe")));
    p("UF_PLACA")->SetAsString(UFTransportadora);
    p("ID_MODELO_DOCUMENTO_EFD")->SetAsFloat(idModelo);
    const bool energia = codigoModelo == QLatin1String("06") || codigoModelo == QLatin1String("28") || codigoModelo == QLatin1String("29");
    // The parameters are opened on first need. The two fields below are read only for these
    // models, so for the others the query may stay closed.
    if (energia && !Q_ParametrosMateriais.Active()) {
        Q_ParametrosMateriais.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
        Q_ParametrosMateriais.Open();
    }
    p("CODIGO_TIPO_LIGACAO")->SetValue(energia ? Q_ParametrosMateriais.FieldByName(QStringLiteral("CODIGO_TIPO_LIGACAO"))->Value() : QVariant());
    p("CODIGO_GRUPO_TENSAO")->SetValue(energia ? Q_ParametrosMateriais.FieldByName(QStringLiteral("CODIGO_GRUPO_TENSAO"))->Value() : QVariant());
    p("ORIGEM_FRETE")->SetValue(cidade(cMunicipioOrigem));
    p("DESTINO_FRETE")->SetValue(cidade(cMunicipioDestino));
    // Values below 1 mean no transport mode was chosen and are stored as null.
    p("ID_MODALIDADE_TRANSPORTE")->SetValue(vIdModalidadeTransporte >= 1 ? QVariant(vIdModalidadeTransporte) : QVariant());
    // Contract and due date go in only when the category asks for a contract.
    // ChecagensAntesDaGravacao has by then refused a missing number and a due date before the
    // entry.
    p("ID_CONTRATO")->SetValue(contrato_despesa == 1 ? QVariant(ComoInteiroTexto(edtContrato->Text())) : QVariant());
    p("VENCIMENTO_PARCELA")->SetValue(contrato_despesa == 1 ? edtDataVencimento->DateValue() : QVariant());
    i.ExecSQL();
}

// Ties the note to its cattle purchase orders and incident reports. It runs after
// InsereNotaEntrada, as the links carry the note's number, and inside the same transaction.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaVinculosNota(double nota) {
    if (ordem_compra_animais == 1 && !RxMemoryOcAnimais.IsEmpty()) {
        // The handler adds which step failed and keeps the original cause at the end of the text.
        try {
            for (RxMemoryOcAnimais.First(); !RxMemoryOcAnimais.Eof(); RxMemoryOcAnimais.Next()) {
                data::Query g(&Data_Base());
                g.SQL().SetText(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO (ID_NOTA_ENTRADA_ORD_COMP_GADO,\n"
                                               "       SEQUENCIAL_NOTA_ENTRADA, ID_ORDEM_COMPRA_GADO)\n"
                                               "VALUES (VELDA_MAT.SQ_NOTA_ENTRADA_ORD_COMP_GADO.NEXTVAL, :NOTA, :ORDEM)"));
                g.ParamByName(QStringLiteral("NOTA"))->SetAsFloat(nota);
                g.ParamByName(QStringLiteral("ORDEM"))->SetValue(RxMemoryOcAnimais.FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->Value());
                g.ExecSQL();
            }
        } catch (const std::exception& e) {
            throw rtl::Exception(nNF + QStringLiteral(" - Operação não realizada! Problemas ao adicionar o Ordem de Compra de Animais!") +
                                 Mensagem(e));
        }
    }
    if (solicita_boletim_ocorrencia == 1 && !RxMemoryBO.IsEmpty()) {
        // The report's own NOTA_ENTRADA mark is touched only when the category does not print a
        // return note.
        const bool marcaNota = q_CategoriaEntrada.Active() &&
                               q_CategoriaEntrada.FieldByName(QStringLiteral("IMPRIME_NOTA_DEVOLUCAO"))->AsInteger() == 0;
        // Links the report the table stands on to the note; called with a null value, it takes
        // link and mark away.
        auto liga = [&](const QVariant& valorNota) {
            data::Query b(&Data_Base());
            // NVL is needed because in SQL a null compared with <> is not true: without it,
            // reports with no OPERACAO would never be linked. Those with R are left alone.
            b.SQL().SetText(QStringLiteral("UPDATE VELDA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = :NOTA%1\n"
                                           " WHERE ID_BOLETIM_OCORRENCIA_DEV = :ID AND NVL(OPERACAO, ' ') <> 'R'")
                                .arg(marcaNota ? QStringLiteral(", NOTA_ENTRADA = :MARCA") : QString()));
            b.ParamByName(QStringLiteral("NOTA"))->SetValue(valorNota);
            // The parameter exists only when the extra column was added to the statement, so both
            // hang on the same flag.
            if (marcaNota) b.ParamByName(QStringLiteral("MARCA"))->SetAsInteger(valorNota.isNull() ? 0 : 1);
            b.ParamByName(QStringLiteral("ID"))->SetValue(RxMemoryBO.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->Value());
            b.ExecSQL();
        };
        try {
            for (RxMemoryBO.First(); !RxMemoryBO.Eof(); RxMemoryBO.Next()) liga(nota);
            if (GBRegraFinanceira->Visible()) {
                // Enabled again first, because an earlier save on this screen may have locked it
                // in the branch below.
                cxDB_RegraFinanceira->SetEnabled(true);
                if (boletimPedidoCartao(nota)) {
                    data::Query r(&Data_Base());
                    r.SQL().SetText(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET REGRA_FINANCEIRA_DEVOLUCAO = 'R'\n"
                                                   " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"));
                    r.ParamByName(QStringLiteral("NOTA"))->SetAsFloat(nota);
                    r.ExecSQL();
                    // The choice on screen is made to agree with the R just stored, and then
                    // locked.
                    cxDB_RegraFinanceira->SetItemIndex(0);
                    cxDB_RegraFinanceira->SetEnabled(false);
                }
            }
        } catch (const std::exception& e) {
            try {
                // Takes back the link of the current report. A failure here is swallowed so that
                // the error reported is the first one, which is the cause.
                liga(QVariant());
            } catch (const std::exception&) {
            }
            throw rtl::Exception(nNF + QStringLiteral(" - Operação não realizada! Problemas ao adicionar o B.O.!") + Mensagem(e));
        }
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaDistribuicaoCusto(double nota, double almoxarifado) {
    // The user's filter shows part of the rows; all of them have to be stored.
    RxMDistribuicaoCusto.SetFiltered(false);
    for (RxMDistribuicaoCusto.First(); !RxMDistribuicaoCusto.Eof(); RxMDistribuicaoCusto.Next()) {
        auto c = [this](const char* nome) { return RxMDistribuicaoCusto.FieldByName(QString::fromLatin1(nome)); };
        data::Query d(&Data_Base());
        d.SQL().SetText(QStringLiteral("INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL,\n"
                                       "       CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR)\n"
                                       "VALUES (:ID, :MATERIAL, :ALMOXARIFADO, :NOTA, :OBJETO, :EMPENHO, :VALOR)"));
        d.ParamByName(QStringLiteral("ID"))->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA")));
        d.ParamByName(QStringLiteral("MATERIAL"))->SetAsString(c("ProdutoPara")->AsString());
        const double alm = c("CodigoAlmoxarifado")->AsFloat();
        // A row without a warehouse takes the one AgrupaItensEntrada returned: with 0 in the row
        // and 7 from there, 7 is stored.
        d.ParamByName(QStringLiteral("ALMOXARIFADO"))->SetAsFloat(alm != 0 ? alm : almoxarifado);
        d.ParamByName(QStringLiteral("NOTA"))->SetAsFloat(nota);
        const QString objeto = c("CodigoObjetoCusto")->AsString().trimmed();
        // A blank cost object is stored as null, not as empty text or zero.
        d.ParamByName(QStringLiteral("OBJETO"))->SetValue(objeto.isEmpty() ? QVariant() : QVariant(objeto));
        d.ParamByName(QStringLiteral("EMPENHO"))->SetValue(c("CodigoContaContabil")->Value());
        d.ParamByName(QStringLiteral("VALOR"))->SetValue(c("Valor")->Value());
        d.ExecSQL();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaOrdensCompraEntregues(double nota) {
    // No orders listed, nothing to settle; the search below also needs at least one for its
    // condition.
    if (Memo_OrdemCompra->Lines().Text().trimmed().isEmpty()) return;
    data::Query o(&Data_Base());
    // The orders are matched as year/number text, such as 2024/15. InOrdens writes the condition
    // with parameters OC0, OC1 and so on, which the loop below fills in the same order.
    o.SQL().SetText(QStringLiteral("SELECT ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA FROM VELDA_MAT.ORDEM_COMPRA WHERE ") +
                    InOrdens(o, QStringLiteral("ANO_ORDEM_COMPRA || '/' || NUMERO_ORDEM_COMPRA")));
    const QStringList ordens = OrdensListadas();
    for (int k = 0; k < ordens.size(); ++k) o.ParamByName(QStringLiteral("OC%1").arg(k))->SetAsString(ordens[k]);
    o.Open();
    // Only orders that exist come back, so a listed order the table does not know adds no row.
    for (; !o.Eof(); o.Next()) {
        data::Query i(&Data_Base());
        // Records the delivery, then updates the order at once only if the configured start date
        // is empty or later than the entry date. MAX returns a null row even from an empty table,
        // where a plain SELECT INTO would raise an error.
        i.SQL().SetText(QStringLiteral(
            "DECLARE\n"
            "  v_inicio DATE;\n"
            "BEGIN\n"
            "  INSERT INTO VELDA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA,\n"
            "         NUMERO_ORDEM_COMPRA)\n"
            "  VALUES (VELDA_MAT.SQ_ORDEM_COMPRA_ENTREGUE.NEXTVAL, :p_sequencial_nota_entrada, :p_ano, :p_numero);\n"
            "  SELECT MAX(INICIO_BAIXA_OC_FECHAMENTO) INTO v_inicio FROM VELDA.CONFIG_VELDA;\n"
            "  IF v_inicio IS NULL OR :p_data_entrada < v_inicio THEN\n"
            "    VELDA_MAT.PKG_NOTA_ENTRADA.AtualizaOrdemCompra(:p_sequencial_nota_entrada);\n"
            "  END IF;\n"
            "END;"));
        i.ParamByName(QStringLiteral("p_sequencial_nota_entrada"))->SetAsFloat(nota);
        i.ParamByName(QStringLiteral("p_ano"))->SetValue(o.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->Value());
        i.ParamByName(QStringLiteral("p_numero"))->SetValue(o.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->Value());
        i.ParamByName(QStringLiteral("p_data_entrada"))->SetValue(edt_Data->DateValue());
        i.ExecSQL();
    }
}

double TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::EmpresaLocalCobranca() {
    // The user's own setting for this company comes first. The second generation then tries the
    // company's setting for payables, and without either the titles go to the note's own company.
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT CODIGO_EMPRESA_LOCAL FROM VELDA_FIN.PARAMETRO_LOCAL_COBRANCA\n"
                                   " WHERE USUARIO = :USUARIO AND CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual().trimmed());
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
    q.Open();
    if (q.IsEmpty() && segundaGeracao_) {
        // The second generation falls back on the company's own setting for payables.
        data::Query f(&Data_Base());
        // Only a filled setting is selected, so an empty result covers both a missing row and a
        // blank value.
        f.SQL().SetText(QStringLiteral("SELECT CODIGO_EMPRESA_LOCAL_TIT_PAGAR FROM VELDA_FIN.PARAMETROS\n"
                                       " WHERE CODIGO_EMPRESA = :P_CODIGO_EMPRESA AND CODIGO_EMPRESA_LOCAL_TIT_PAGAR IS NOT NULL"));
        f.ParamByName(QStringLiteral("P_CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
        f.Open();
        if (!f.IsEmpty()) return f.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL_TIT_PAGAR"))->AsFloat();
    }
    return q.IsEmpty() ? CodigoEmpresa : q.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->AsFloat();
}

// ---- The save ----

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_GravaClick(ui::Component& sender) {
    // Cleared for each attempt: geraCustoMedio is raised again by the item insertion, and
    // notaComitada_ decides below how an error is reported.
    ParametroCteGravado = false;
    geraCustoMedio = false;
    notaComitada_ = false;
    ChecagensAntesDaGravacao();
    data::Database& db = Data_Base();
    // A transaction already open is joined, not nested; the commit or rollback below then covers
    // that earlier work too.
    if (!db.InTransaction()) db.StartTransaction();
    double nota = 0;
    try {
        // Two levels: the inner handler removes the proposed distribution rows when the save
        // itself fails, the outer one rolls back and words the error. The closing steps stand
        // outside the inner one, so a failure there leaves those rows alone.
        try {
            ChecagensNaTransacao();
            RxMemoryData.SetIndexFieldNames(QStringLiteral("ProdutoPara"));
            // Drawn before any insert, since the items, links, titles and documents all refer to
            // it.
            nota = ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_NOTA_ENTRADA"));
            SequencialNotaImportada = nota;
            if (F_Nota_Entrada_Detalhe_Novo) F_Nota_Entrada_Detalhe_Novo->SequenceNotaEntradaImportacao = nota;
            InsereNotaEntrada(nota);
            verificaOrdemCompraDireta();
            GravaVinculosNota(nota);

            // The defaults are the third generation's. The second changes some, and the first
            // comes last so that its choices win where both flags are set.
            TOpcoesDePara dePara;
            if (segundaGeracao_) {
                dePara.unidadeMaiuscula = false;
                dePara.atualizaCodigoSempre = true;
            }
            if (primeiraGeracao_) {
                // The issuer's own supplier, and every row keeps its mapping, digits or not.
                dePara.cgcFornecedor = CNPJEmitente;
                dePara.pulaCodigoSemDigitos = false;
            }
            // Learns the supplier's codes from every row of the screen, before the rows are
            // grouped. codFornec was settled by ChecagensNaTransacao.
            for (RxMemoryData.First(); !RxMemoryData.Eof(); RxMemoryData.Next())
                AtualizaMaterialFornecedor(RxMemoryData, codFornec, dePara);

            const bool devolucao = q_CategoriaEntrada.Active() && q_CategoriaEntrada.FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger() != 0;
            const bool complemento =
                q_CategoriaEntrada.Active() && q_CategoriaEntrada.FieldByName(QStringLiteral("NOTA_COMPLEMENTO"))->AsInteger() != 0;
            TOpcoesItensEntrada o;
            o.impostoAutomatico = vImpostoEntradaAutomatico;
            o.apontamentoRemessa = vRealizaApontamentoRetornoNotaRemessa == 1;
            o.cte = TipoDocumento == QLatin1String("CTe");
            // Returns and complementary notes may carry items without a quantity; other notes may
            // not.
            o.exigeQuantidade = !devolucao && !complemento;
            o.valorTotalNota = NumeroTexto(ValorTotal);
            // The callbacks let the shared item routines ask this screen for its checks. They
            // capture this, so they must not be kept beyond the save.
            o.validaAlmoxarifado = [this](const QString& a, const QString& m) { return validaAlmoxarifadoMaterial(a, m); };
            o.validaUnidade = [this](const QString& u) { validaUnidadeMedida(u); };
            o.aposInserirCte = [this] { gravaParametrosCte(); };
            if (segundaGeracao_) {
                o.porNotaRemessa = false;
                o.apontamentoRemessa = false;
                o.exigeQuantidade = !complemento;
                o.stRetido = false;
                o.pisCofinsPelaAliquota = false;
                o.quantidadeCaixa = false;
                o.valorTotalComIpi = false;
                o.situacaoIcmsPreenchida = true;
                o.destacaIpiDoMaterial = false;
                o.liberaPisCofins = true;
                o.basesCteDoItem = true;
                o.quantidadeUnidade = [this](double m, double q, double c, const QString& u) { return retornaQtd(m, q, c, u); };
                // The only place in this code that raises geraCustoMedio. If it is not called,
                // atualizaDadosCustoMedioUnitario returns without doing anything.
                o.creditoGravado = [this] { geraCustoMedio = true; };
                // Refusing through RecusaGravacao undoes the transaction before the box opens, so
                // the half-stored items hold no locks while the user reads.
                o.semQuantidade = [this](const QString& texto) { RecusaGravacao(PrefixoNota() + texto); };
            }
            if (primeiraGeracao_) {
                // Returns are not exempt; CT-e bases are the items' own, PIS and COFINS bases too.
                o.exigeQuantidade = !complemento;
                // Takes back the function set in the block above; the order of the two blocks
                // matters for this and for basesCteDoItem.
                o.quantidadeUnidade = nullptr;
                o.basesCteDoItem = false;
                o.cteBasesComoNFe = true;
                o.ipiCreditadoSemValor = true;
                o.recalculaValores = false;
                o.basesPeloValor = true;
                o.unitarioSemDesconto = true;
                o.unidadeEntradaDoMaterial = true;
            }
            // The button may not exist on this screen, hence the test.
            if (btnVisualizaRegrasImpostos) btnVisualizaRegrasImpostos->SetVisible(vImpostoEntradaAutomatico);
            // Fills RxMemoryDataAux with the grouped items, which are what InsereItensEntrada
            // stores. The warehouse it returns serves as the default for the cost distribution.
            const double almoxarifado = AgrupaItensEntrada(RxMemoryData, RxMemoryDataAux, o);
            const QVariant categoria = ComoInteiroTexto(edt_CategoriaEntrada->Text());
            // Works on the screen's rows and not on the grouped ones, since each row has a
            // conversion of its own to remember.
            for (RxMemoryData.First(); !RxMemoryData.Eof(); RxMemoryData.Next()) AtualizaConversaoDePara(RxMemoryData, categoria, dePara);
            InsereItensEntrada(Q_InsereItemNota, RxMemoryDataAux, nota, o);
            // After the items, whose material, warehouse and note these rows repeat.
            GravaDistribuicaoCusto(nota, almoxarifado);
            if (primeiraGeracao_) {
                // The first generation has no grid to take the costs from, so it derives them from
                // the purchase orders, using the grouped items just stored.
                GravaRateioCustoOrdens(nota);
                // The note's tax lines, once its items exist and before its orders.
                data::Query Q_GeraTributacaoItem(&Data_Base(), "Q_GeraTributacaoItem");
                Q_GeraTributacaoItem.SQL().SetText(QStringLiteral("BEGIN\n"
                                                                  "  VELDA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:NOTA);\n"
                                                                  "END;"));
                Q_GeraTributacaoItem.ParamByName(QStringLiteral("NOTA"))->SetAsFloat(nota);
                Q_GeraTributacaoItem.ExecSQL();
            }
            GravaOrdensCompraEntregues(nota);

            TDadosTitulosNota t;
            t.sequencialNotaEntrada = nota;
            t.numeroNota = NumeroNota;
            t.dataEntrada = edt_Data->DateValue();
            t.codigoEmpresa = CodigoEmpresa;
            t.codigoEmpresaLocal = EmpresaLocalCobranca();
            t.valorTotalNota = nValotTotalNF;
            t.nNF = nNF;
            TOpcoesTitulos ot;
            if (segundaGeracao_) {
                ot.comAdiantamentos = false;
                // An inactive supplier on a title ends the save with the same text as the check of
                // the note's own supplier.
                ot.fornecedorInativo = [](const QString&) {
                    Erro(QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
                };
            }
            GravaTitulosNotaEntrada(RxMTitulos, t, ot);

            gravaDocumentosRelacionados(nota);
            // Here the XML is stored in the note's transaction and the average cost is worked out
            // before the closing steps. The first generation does both after its commit, and the
            // third stores its XML in ConcluiGravacao.
            if (segundaGeracao_ && !primeiraGeracao_) {
                gravaArquivoXML(nota);
                atualizaDadosCustoMedioUnitario(nota);
            }
            data::Query cx(&Data_Base());
            // Third generation only. The text and the execution hang on the same test, as an empty
            // statement must not be run.
            if (!segundaGeracao_) cx.SQL().SetText(QStringLiteral("BEGIN\n"
                                            "  VELDA_PCP.PKG_ORDEM_TRANSFERENCIA.ATUALIZA_QTDE_CX_NOTA_ENTRADA(p_sequencial_nota_entrada => :NOTA);\n"
                                            "END;"));
            if (!segundaGeracao_) {
                cx.ParamByName(QStringLiteral("NOTA"))->SetAsFloat(nota);
                cx.ExecSQL();
            }
            // Reset before the closing steps, where a failed check of the note may raise it again.
            ImportadaComInconsistencias = false;
            NotaRecemImportada = true;
        } catch (...) {
            // A refused save leaves the screen as the user left it: the proposals' rows go again.
            removeDistribuicaoPropostaGravacao();
            // Passed on unchanged, so the outer handler still sees the original type and text.
            throw;
        }
        // Each generation closes in its own way and commits by itself. The first is tested before
        // the second, since both flags may be set.
        if (primeiraGeracao_) {
            ConcluiGravacaoV1(nota);
            return;
        }
        if (segundaGeracao_) {
            ConcluiGravacaoV2(sender, nota);
            return;
        }
        // From here the note is stored: the folder move and the closing steps can fail without
        // undoing it.
        if (db.InTransaction()) db.Commit();
        // A CT-e taken from a folder leaves it once its note exists.
        if (auto* dialogo = dynamic_cast<TF_Dados_XML_Novo*>(Owner())) dialogo->moverXML();
        ConcluiGravacao(sender, nota);
    } catch (const std::exception& e) {
        // Checked first, because RecusaGravacao may already have rolled back or the note may
        // already be committed.
        if (db.InTransaction()) db.Rollback();
        // ManifestaDestinatario raises this flag before aborting. It is cleared here so the next
        // save does not take an ordinary error for a refused manifest.
        if (ManifestoRecusado) {
            // The note is saved; the manifest's own dialog said why it was not confirmed.
            ManifestoRecusado = false;
            rtl::Abort();
        }
        // The first generation raises its errors as they came.
        if (primeiraGeracao_) throw;
        if (segundaGeracao_) {
            // After the commit the note stays: the error goes on as it came.
            if (notaComitada_) throw;
            throw rtl::Exception(QStringLiteral("Importação não realizada!\r\r") + Mensagem(e));
        }
        // The number in the text tells which note failed when several are imported in a row.
        throw rtl::Exception(QStringLiteral("Erro ao importar nota ") + NumeroNota + QStringLiteral(" - ") + Mensagem(e));
    }
}

// Third generation, after the commit: shows the note in the register, stores its XML, runs the
// check, and then either warns of inconsistencies or sends the manifest and reports success. The
// automatic import shows no panel and no boxes.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ConcluiGravacao(ui::Component& sender, double nota) {
    if (F_Nota_Entrada_Novo) {
        // Created once and reused by later saves; the screen owns it.
        if (!pnlGerandoNota) {
            pnlGerandoNota = new ui::Panel(this, QStringLiteral("pnlGerandoNota"), this);
            pnlGerandoNota->SetCaption(QStringLiteral("Aguarde, criando nota!"));
            pnlGerandoNota->SetWidth(260);
            pnlGerandoNota->SetHeight(41);
            pnlGerandoNota->SetVisible(false);
        }
        if (!ImportacaoAutomatica) {
            pnlGerandoNota->SetLeft((ClientWidth() - pnlGerandoNota->Width()) / 2);
            pnlGerandoNota->SetTop((ClientHeight() - pnlGerandoNota->Height()) / 2);
            pnlGerandoNota->SetVisible(true);
        }
        if (F_Nota_Entrada_Detalhe_Novo) F_Nota_Entrada_Detalhe_Novo->SequenceNotaEntradaImportacao = nota;
        data::Query& q = F_Nota_Entrada_Novo->Q_Nota_Entrada;
        q.Close();
        // Date filter off and every status on, so the register finds the new note whatever its
        // entry date and the status it has by now.
        q.ParamByName(QStringLiteral("eliminar_filtro_data"))->SetAsInteger(1);
        for (const char* s : {"aberta", "divergente", "fechada", "advertencia", "cancelada", "denegada"})
            q.ParamByName(QString::fromLatin1(s))->SetAsString(QStringLiteral("S"));
        q.ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(CodigoEmpresa);
        q.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(nota);
        q.Open();
        // The detail works on whatever its MainTable points to, so it must be aimed at the
        // reopened note before the check runs.
        if (F_Nota_Entrada_Detalhe_Novo) F_Nota_Entrada_Detalhe_Novo->MainTable = &q;
        gravaArquivoXML(nota);
        if (F_Nota_Entrada_Detalhe_Novo) {
            // A failed check does not undo the import: the note remains, and the error only marks
            // it as imported with inconsistencies.
            try {
                F_Nota_Entrada_Detalhe_Novo->b_conferir_notaClick(sender);
            } catch (const std::exception&) {
                ImportadaComInconsistencias = true;
            }
        }
        pnlGerandoNota->SetVisible(false);
    }
    if (!ImportacaoAutomatica) {
        if (ImportadaComInconsistencias) {
            ui::MessageBox(QStringLiteral("Documento ") + NumeroNota + QStringLiteral(" - Importado com inconsistências!"),
                           QStringLiteral("Atenção"), ui::MB_OK | ui::MB_ICONWARNING);
        } else {
            // The manifest goes out before success is announced. If it is refused, it aborts from
            // here, and neither the success box nor the opening of the detail follows.
            if (nEspecie == QLatin1String("NFE")) ManifestaDestinatario();
            ui::MessageBox(QStringLiteral("Documento ") + NumeroNota + QStringLiteral(" - Dados Importados com sucesso."),
                           QStringLiteral("Informação"), ui::MB_OK | ui::MB_ICONINFORMATION);
        }
    }
    // With no box shown, the exception is how the caller of an automatic import learns of the
    // problem. The note is already committed at this point.
    if (ImportacaoAutomatica && ImportadaComInconsistencias) throw rtl::Exception(QStringLiteral("Multi CTe importado com inconsistências"));
    // Opens the new note in the detail, using the register's query positioned on it above.
    if (F_Nota_Entrada_Novo && F_Nota_Entrada_Detalhe_Novo) F_Nota_Entrada_Detalhe_Novo->AlteraRegistro(&F_Nota_Entrada_Novo->Q_Nota_Entrada);
    Close();
}

// Second generation: commits and reopens the note through reabreNotaImportada, then moves the XML
// file, reports success and opens the note for change.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ConcluiGravacaoV2(ui::Component&, double nota) {
    if (!pnlGerandoNota) {
        pnlGerandoNota = new ui::Panel(this, QStringLiteral("pnlGerandoNota"), this);
        pnlGerandoNota->SetCaption(QStringLiteral("Aguarde, criando nota!"));
        pnlGerandoNota->SetWidth(260);
        pnlGerandoNota->SetHeight(41);
    }
    pnlGerandoNota->SetLeft(400);
    pnlGerandoNota->SetTop(264);
    pnlGerandoNota->SetVisible(true);
    reabreNotaImportada(nota);
    pnlGerandoNota->SetVisible(false);
    // reabreNotaImportada has committed the note; this closes a transaction that reopening the
    // register and the detail may have left open.
    if (Data_Base().InTransaction()) Data_Base().Commit();
    notaComitada_ = true;
    // Moved only once the note is committed: a rollback keeps the file where it was.
    if (F_Nota_Entrada_Novo && F_Nota_Entrada_Novo->Dados_XML) F_Nota_Entrada_Novo->Dados_XML->moverXML();
    else if (auto* dialogo = dynamic_cast<TF_Dados_XML_Novo*>(Owner())) dialogo->moverXML();
    ui::MessageBox(QStringLiteral("Documento ") + NumeroNota + QStringLiteral(" - Dados Importados com sucesso."), QStringLiteral("Informação"),
                   ui::MB_OK | ui::MB_ICONINFORMATION);
    // Works on the register's current note, which reabreNotaImportada placed on the one just
    // imported.
    if (F_Nota_Entrada_Novo) F_Nota_Entrada_Novo->B_AlteraClick(*this);
    Close();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::reabreNotaImportada(double nota) {
    TF_Nota_Entrada_Detalhe_Novo* detalhe = F_Nota_Entrada_Detalhe_Novo;
    // The detail may work through a database object of its own, so its transaction is the one
    // committed when open; otherwise the shared one is.
    if (detalhe && detalhe->MainTable && detalhe->MainTable->GetDatabase() && detalhe->MainTable->GetDatabase()->InTransaction())
        detalhe->MainTable->GetDatabase()->Commit();
    else if (Data_Base().InTransaction())
        Data_Base().Commit();
    // Raised directly after the commit and before any screen is refreshed, so an error while
    // refreshing is not reported as a failed import.
    notaComitada_ = true;
    if (F_Nota_Entrada_Novo) {
        // The show prepares the register's filters, so it comes before the parameters are set;
        // after them it could overwrite the note's number.
        F_Nota_Entrada_Novo->FormShow(*F_Nota_Entrada_Novo);
        data::Query& q = F_Nota_Entrada_Novo->Q_Nota_Entrada;
        q.Close();
        data::Query& e = F_Nota_Entrada_Novo->Q_Empresa;
        // The register's selected company is used when there is one, otherwise the note's.
        q.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(e.Active() && !e.IsEmpty() ? e.FieldByName(QStringLiteral("codigo_empresa"))->Value()
                                                                                              : QVariant(CodigoEmpresa));
        q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(nota);
        // The date range the register's show left in its filter fields.
        q.ParamByName(QStringLiteral("DATA_INICIAL"))->SetValue(F_Nota_Entrada_Novo->DataInicialEd->DateValue());
        q.ParamByName(QStringLiteral("DATA_FINAL"))->SetValue(F_Nota_Entrada_Novo->DataFinalEd->DateValue());
        q.Open();
    }
    if (detalhe) {
        // The detail's items are read again, as they were inserted behind its back by the save.
        detalhe->Q_Item_Entrada.Close();
        detalhe->Q_Item_Entrada.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(nota);
        detalhe->Q_Item_Entrada.Open();
        detalhe->solicita_boletim_ocorrencia = 0;
        detalhe->SequenceNotaEntradaImportacao = nota;
    }
    // The register's change action clears it again.
    NotaRecemImportada = true;
    if (F_Nota_Entrada_Novo && detalhe) {
        data::Query& q = F_Nota_Entrada_Novo->Q_Nota_Entrada;
        // Asks for the supplier or the customer field according to the note's return flag; if the
        // register did not find the note, 0 is passed.
        detalhe->HabilitaFornecedorOuCliente(q.Active() && !q.IsEmpty() ? q.FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger() : 0);
    }
}

// Walks the stored items through the item editor so that it recalculates their values. The second
// generation calls it inside the note's transaction, the first after its commit, and the handling
// of a failure depends on which.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::atualizaDadosCustoMedioUnitario(double nota) {
    if (!geraCustoMedio) return;
    // The first generation leaves the register as it is and works only on the register's detail and item
    // editor already open (the detail's item save reads the register's note).
    if (primeiraGeracao_ && (!F_Nota_Entrada_Novo || !F_Nota_Entrada_Detalhe_Novo || !F_Nota_Entrada_Detalhe_Item_Novo)) return;
    if (!primeiraGeracao_ && F_Nota_Entrada_Novo && F_Nota_Entrada_Novo->telaChamadaNotaEntrada) {
        data::Query& e = F_Nota_Entrada_Novo->Q_Empresa;
        e.Close();
        // Reduces the company list to the current one. The extra row with code 0 lets a current
        // company of 0 find the entry for all companies instead of nothing.
        e.SQL().SetText(QStringLiteral(
            "SELECT * FROM (\n"
            "SELECT codigo_empresa, '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social\n"
            "  FROM VELDA_FIS.EMPRESA WHERE VELDA.PERMISSAO_EMPRESA(codigo_empresa) = 1\n"
            "UNION ALL\n"
            "SELECT 0 codigo_empresa, '<Todas>' razao_social FROM DUAL)\n"
            " WHERE codigo_empresa = :codigo_empresa"));
        e.ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(EmpresaAtual());
        e.Open();
        F_Nota_Entrada_Novo->FormShow(*this);
        data::Query& q = F_Nota_Entrada_Novo->Q_Nota_Entrada;
        q.Close();
        q.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(e.IsEmpty() ? QVariant(CodigoEmpresa)
                                                                               : e.FieldByName(QStringLiteral("codigo_empresa"))->Value());
        q.Open();
    }
    TF_Nota_Entrada_Detalhe_Novo* detalhe = F_Nota_Entrada_Detalhe_Novo;
    if (!detalhe) return;
    data::Query& itens = detalhe->Q_Item_Entrada;
    itens.Close();
    // The query is aimed at the new note; what the detail had open before may belong to another.
    itens.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(nota);
    itens.Open();
    detalhe->solicita_boletim_ocorrencia = 0;
    // Only the later generations get this far without an editor; the first has already returned.
    if (!F_Nota_Entrada_Detalhe_Item_Novo) F_Nota_Entrada_Detalhe_Item_Novo = new TF_Nota_Entrada_Detalhe_Item_Novo(this);
    // Remembered before the walk, because the posts may open transactions of their own and the
    // answer would change.
    const bool aposCommit = !Data_Base().InTransaction();
    // A refused item save takes back what the walk holds pending (before the note's commit the whole note,
    // after it the item's own writes): the item save undoes it before its box, not after.
    const bool desfaziaAntes = detalhe->RecusaDesfazTransacao;
    detalhe->RecusaDesfazTransacao = true;
    try {
        for (itens.First(); !itens.Eof(); itens.Next()) {
            // Set again for each item, so the editor calculates on the row the walk stands on.
            F_Nota_Entrada_Detalhe_Item_Novo->MainTable = &itens;
            if (F_Nota_Entrada_Novo) detalhe->MainTable = &F_Nota_Entrada_Novo->Q_Nota_Entrada;
            // The item query takes edits once it has its update statements; until then only the routine runs.
            if (itens.CanModify()) itens.Edit();
            if (primeiraGeracao_)
                F_Nota_Entrada_Detalhe_Item_Novo->RecalculaTotaisNotaEntrada();
            else
                F_Nota_Entrada_Detalhe_Item_Novo->Valor_Unitario(*this);
            // Posted only if still being edited: the row may never have entered edit mode, or the
            // routine may have posted it already.
            if (itens.State() != data::dsBrowse) itens.Post();
        }
    } catch (...) {
        detalhe->RecusaDesfazTransacao = desfaziaAntes;
        // After the note's commit each item was written at once by its post: what a refused post had
        // written before its refusal goes back with it, and no transaction stays open.
        if (aposCommit && !Data_Base().InTransaction()) Data_Base().Rollback();
        throw;
    }
    detalhe->RecusaDesfazTransacao = desfaziaAntes;
}

// Confirms the operation to the tax authority for the note's key, once: an event 1 already in the
// history ends it here. On acceptance the reply is stored; on refusal the save ends with
// ManifestoRecusado raised and the note kept.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ManifestaDestinatario() {
    data::Query h(&Data_Base());
    h.SQL().SetText(QStringLiteral("SELECT 1 EXISTE FROM VELDA_NFE.HISTORICO_MANIFESTO WHERE EVENTO = '1' AND CHAVE_ACESSO = :CHAVE"));
    h.ParamByName(QStringLiteral("CHAVE"))->SetAsString(nChaveAcesso);
    h.Open();
    if (!h.IsEmpty()) return;
    data::Query d(&Data_Base());
    // The event's time comes from the database clock, in the form 2024-03-15T10:20:30.
    d.SQL().SetText(QStringLiteral("SELECT TO_CHAR(SYSDATE, 'RRRR-MM-DD') || 'T' || TO_CHAR(SYSDATE, 'HH24:MI:SS') HORA FROM DUAL"));
    d.Open();
    const QString hora = d.FieldByName(QStringLiteral("HORA"))->AsString();
    int empresa = static_cast<int>(CodigoEmpresa);
    QString cnpj;
    if (F_Nota_Entrada_Novo) {
        data::Query& n = F_Nota_Entrada_Novo->Q_Nota_Entrada;
        // The company of the note open in the register takes precedence over this screen's.
        if (n.Active() && !n.IsEmpty()) empresa = n.FieldByName(QStringLiteral("codigo_empresa"))->AsInteger();
        data::Query& e = F_Nota_Entrada_Novo->Q_Empresa;
        // Locate needs the list open, and the register may not have opened it yet.
        if (!e.Active()) e.Open();
        if (e.Locate(QStringLiteral("codigo_empresa"), empresa)) cnpj = e.FieldByName(QStringLiteral("cnpj"))->AsString();
    } else {
        // Without the register (a caller of its own) the company's own CNPJ is the recipient's.
        cnpj = BuscaValorCampo(QStringLiteral("VELDA_FIS.EMPRESA"), QStringLiteral("CGC"), QStringLiteral("CODIGO_EMPRESA"), empresa)
                   .toString();
    }
    QString retorno;
    TRetornoManager r;
    try {
        // The component is owned here and released on every way out, a failed transmission
        // included.
        std::unique_ptr<edocs::TspdNFe> nfe(CriaComponenteNFe(empresa));
        retorno = nfe->EnviarManifestacaoDestinatario(1, nChaveAcesso, cnpj, QStringLiteral("Confirmação"), hora, 1, QString(),
                                                       QStringLiteral("91"));
        LeRetornoConsultaSituacao(retorno, r);
    } catch (const std::exception& e) {
        // No reply at all: the same refusal, with the failure as its reason.
        r.situacao.clear();
        r.descricaoSituacao = Mensagem(e);
    }
    // Only this status counts as accepted; any other, the empty one left by a failed call
    // included, is a refusal.
    if (r.situacao != QLatin1String("135")) {
        ui::MessageDlg(QStringLiteral("Chave de Acesso ") + nChaveAcesso + QStringLiteral(" não pode ser manifestada pelo seguinte motivo: ") +
                           r.descricaoSituacao + QStringLiteral("!"),
                       ui::mtError, {ui::mbOK});
        // Raised before the abort, since the handler in B_GravaClick reads it to tell this case
        // from a failed save.
        ManifestoRecusado = true;
        rtl::Abort();
    }
    // Written only after acceptance, so a refused manifest leaves no history and may be sent
    // again.
    data::Query i(&Data_Base());
    i.SQL().SetText(QStringLiteral("INSERT INTO VELDA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, DATA_EVENTO, EVENTO,\n"
                                   "       JUSTIFICATIVA, USUARIO, WEBSERVICE_RETORNO)\n"
                                   "VALUES (VELDA_NFE.SQ_HISTORICO_MANIFESTO.NEXTVAL, :CHAVE, SYSDATE, '1', NULL, USER, :RETORNO)"));
    i.ParamByName(QStringLiteral("CHAVE"))->SetAsString(nChaveAcesso);
    i.ParamByName(QStringLiteral("RETORNO"))->SetAsString(retorno);
    i.ExecSQL();
    // The note's own commit has passed, so this row needs one of its own; it must survive whatever
    // happens in the steps that follow.
    Data_Base().CommitAtOnce();
}

// ---- First generation ----

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaRateioCustoOrdens(double nota) {
    // Splits the value of each direct-application item among cost objects, in proportion to what
    // the listed purchase orders charge to them. Without orders there is nothing to split by.
    const QStringList ordens = OrdensListadas();
    if (ordens.isEmpty()) return;
    auto item = [this](const char* nome) { return RxMemoryDataAux.FieldByName(QString::fromLatin1(nome)); };
    for (RxMemoryDataAux.First(); !RxMemoryDataAux.Eof(); RxMemoryDataAux.Next()) {
        if (item("AplicacaoDireta")->AsInteger() != 1) continue;
        // A new query per item, because InOrdens ties the order parameters to the query it is
        // given.
        data::Query Q_RateioCusto(&Data_Base(), "Q_RateioCusto");
        const QString emOrdens = InOrdens(Q_RateioCusto, QStringLiteral("I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA"));
        // A direct order holds its costs per item in ITEM_COMPRA_CUSTO. Otherwise they come from
        // the purchase request, weighted by the order item's total; the LEFT JOIN keeps items
        // without a request, whose cost object is then null.
        if (ordemCompraDireta == 1)
            Q_RateioCusto.SQL().SetText(QStringLiteral(
                "SELECT I.CODIGO_MATERIAL, IT.CODIGO_EMPENHO, IT.CODIGO_OBJETO_CUSTO, SUM(IT.VALOR) VALOR\n"
                "  FROM VELDA_MAT.ITEM_COMPRA_CUSTO IT\n"
                "  JOIN VELDA_MAT.ITEM_COMPRA I ON I.ID_ITEM_COMPRA = IT.ID_ITEM_COMPRA\n"
                " WHERE ") + emOrdens + QStringLiteral(" AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL\n"
                " GROUP BY I.CODIGO_MATERIAL, IT.CODIGO_EMPENHO, IT.CODIGO_OBJETO_CUSTO\n"
                " ORDER BY IT.CODIGO_EMPENHO, IT.CODIGO_OBJETO_CUSTO"));
        else
            Q_RateioCusto.SQL().SetText(QStringLiteral(
                "SELECT I.CODIGO_MATERIAL, S.CODIGO_EMPENHO, S.CODIGO_OBJETO_CUSTO, SUM(I.VALOR_TOTAL) VALOR\n"
                "  FROM VELDA_MAT.ITEM_COMPRA I\n"
                "  LEFT JOIN VELDA_MAT.SOLICITACAO_COMPRA S ON S.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA\n"
                " WHERE ") + emOrdens + QStringLiteral(" AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL\n"
                " GROUP BY I.CODIGO_MATERIAL, S.CODIGO_EMPENHO, S.CODIGO_OBJETO_CUSTO\n"
                " ORDER BY S.CODIGO_EMPENHO, S.CODIGO_OBJETO_CUSTO"));
        for (int k = 0; k < ordens.size(); ++k) Q_RateioCusto.ParamByName(QStringLiteral("OC%1").arg(k))->SetAsString(ordens[k]);
        Q_RateioCusto.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsFloat(TextoParaNumero(item("ProdutoPara")->AsString(), 0));
        Q_RateioCusto.Open();
        double total = 0;
        for (Q_RateioCusto.First(); !Q_RateioCusto.Eof(); Q_RateioCusto.Next())
            total += Q_RateioCusto.FieldByName(QStringLiteral("VALOR"))->AsFloat();
        // Covers both a material that is on none of the orders and orders of value zero; it also
        // keeps the division below from having a zero divisor.
        if (total == 0) continue;
        for (Q_RateioCusto.First(); !Q_RateioCusto.Eof(); Q_RateioCusto.Next()) {
            // Orders of 300 and 100 for the same material give shares of 0.75 and 0.25.
            const double rateio = Q_RateioCusto.FieldByName(QStringLiteral("VALOR"))->AsFloat() / total;
            // Each share to the even cent before they are added.
            auto parte = [&](const char* campo) { return rtl::RoundTo(item(campo)->AsFloat() * rateio, -2); };
            namespace dec = hostdb::decimal;
            // For an item of 100.00 with 10.00 discount, no expenses and 5.00 freight, the share
            // of 0.75 is 75.00 - 7.50 + 0 + 3.75 = 71.25 and the share of 0.25 is 23.75, together
            // the item's 95.00.
            const double valor = dec::add(
                dec::add(dec::sub(parte("ProdutoValor"), parte("DescontoItem")), parte("DespesasAcessorias")),
                parte("ValorFrete"));
            data::Query Q_InsereRateioCusto(&Data_Base(), "Q_InsereRateioCusto");
            Q_InsereRateioCusto.SQL().SetText(QStringLiteral(
                "INSERT INTO VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO,\n"
                "       SEQUENCIAL_NOTA_ENTRADA, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR)\n"
                "VALUES (:ID, :CODIGO_MATERIAL, :CODIGO_ALMOXARIFADO, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_OBJETO_CUSTO,\n"
                "        :CODIGO_EMPENHO, :VALOR)"));
            Q_InsereRateioCusto.ParamByName(QStringLiteral("ID"))->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA")));
            Q_InsereRateioCusto.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetValue(Q_RateioCusto.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
            // The warehouse is the stored item's, while the cost object and its account come from
            // the orders.
            Q_InsereRateioCusto.ParamByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->SetValue(item("CodigoAlmoxarifado")->Value());
            Q_InsereRateioCusto.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsFloat(nota);
            Q_InsereRateioCusto.ParamByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetValue(Q_RateioCusto.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value());
            Q_InsereRateioCusto.ParamByName(QStringLiteral("CODIGO_EMPENHO"))->SetValue(Q_RateioCusto.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value());
            Q_InsereRateioCusto.ParamByName(QStringLiteral("VALOR"))->SetAsFloat(valor);
            Q_InsereRateioCusto.ExecSQL();
        }
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ConcluiGravacaoV1(double nota) {
    // Committed first: the success box and the close come only for a note that is stored.
    if (Data_Base().InTransaction()) Data_Base().Commit();
    // Nothing after this line can undo the note, so later errors concern only the steps that
    // follow.
    notaComitada_ = true;
    ui::MessageBox(QStringLiteral("Dados Importados com sucesso."), QStringLiteral("Informação"), ui::MB_OK | ui::MB_ICONINFORMATION);
    bool direta = false;
    // One direct-application item is enough for the reminder, which is shown once for the whole
    // note.
    for (RxMemoryDataAux.First(); !RxMemoryDataAux.Eof(); RxMemoryDataAux.Next())
        if (RxMemoryDataAux.FieldByName(QStringLiteral("AplicacaoDireta"))->AsInteger() == 1) direta = true;
    if (direta)
        ui::MessageBox(QStringLiteral("No documento importado existem itens de aplicação direta.\rAntes de fechar esta nota de entrada "
                                      "deverá ser informado a distribuição de custos do item."),
                       QStringLiteral("Importação XML"), ui::MB_OK | ui::MB_ICONINFORMATION);
    TF_Dados_XML_Novo* dialogo = dynamic_cast<TF_Dados_XML_Novo*>(Owner());
    // The screen may have been opened by something other than the import dialog; the global one is
    // then used, if it exists.
    if (!dialogo) dialogo = F_Dados_XML_Novo;
    // Clears the key just imported, leaving the dialog ready for the next one.
    if (dialogo) dialogo->edt_ChaveAcesso->SetText(QString());
    // The two calls below still use this screen's data, so closing must not destroy the object at
    // once.
    Close();
    gravaArquivoXML(nota);
    // The transaction is already committed here, so a refused item takes back only its own writes
    // and the note stays.
    atualizaDadosCustoMedioUnitario(nota);
}
