#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"

#include "finance/payables/U_Titulo_Pagar_Detalhe.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo = nullptr;

namespace {
// The payable-title editor reads the due-date operation of the detail while it exists.
const bool leDetalhe = [] {
    TF_Titulo_Pagar_Detalhe::LeDetalheNotaEntrada() = [](TF_Titulo_Pagar_Detalhe::DetalheNotaEntrada& d) {
        if (!F_Nota_Entrada_Detalhe_Novo) return false;
        d.flag = F_Nota_Entrada_Detalhe_Novo->flag;
        d.InsereDataVencimentoTitulo = F_Nota_Entrada_Detalhe_Novo->InsereDataVencimentoTitulo;
        return true;
    };
    return true;
}();
}  // namespace
std::function<void(double)> TF_Nota_Entrada_Detalhe_Novo::VerificacaoFechamento;

TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo(ui::Component* owner)
    : TF_DetailGrid2(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Novo")),
      Q_Item_Entrada(&Data_Base(), "Q_Item_Entrada"),
      qryOrdCompAnimais(&Data_Base(), "qryOrdCompAnimais"),
      Q_ContaContabil(&Data_Base(), "Q_ContaContabil"),
      Q_NumeroNFe(&Data_Base(), "Q_NumeroNFe"),
      DS_MainTable(nullptr, QStringLiteral("DS_MainTable")) {
    SetCaption(QStringLiteral("Detalhes Nota Entrada"));
    SetClientWidth(760);
    SetClientHeight(300);
    Q_Item_Entrada.SQL().SetText(QStringLiteral(
        "SELECT * FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
        " ORDER BY SEQUENCIAL_ITEM_ENTRADA"));
    Q_NumeroNFe.SQL().SetText(
        QStringLiteral("SELECT VELDA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA, :TIPO_NOTA) NUMERO FROM DUAL"));
    // The livestock purchase orders and the accounting account come with their own tabs.
    qryOrdCompAnimais.SQL().SetText(
        QStringLiteral("SELECT * FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = "
                       ":sequencial_nota_entrada AND 1 = 0"));
    Q_ContaContabil.SQL().SetText(
        QStringLiteral("SELECT CODIGO_CONTA_CONTABIL, POSSUI_CENTRO_CUSTO, POSSUI_OBJETO_CUSTO FROM "
                       "VELDA_FIS.CONTA_CONTABIL\n"
                       " WHERE CONTA = :conta"));

    // The header rows, above the tabs.
    data::DataSource* fonte = F_Nota_Entrada_Novo ? &F_Nota_Entrada_Novo->DS_Nota_Entrada : &DS_MainTable;
    auto* cabecalho = new ui::Panel(this, QStringLiteral("pnlCabecalho"), this);
    cabecalho->SetAlign(ui::alTop);
    cabecalho->SetHeight(150);
    auto rotulo = [this, cabecalho](const QString& nome, const QString& texto, int x, int y, int largura) {
        auto* l = new ui::Label(this, nome, cabecalho);
        l->SetCaption(texto);
        l->SetBounds(x, y, largura, 15);
        return l;
    };
    auto edit = [this, cabecalho, fonte](const QString& nome, const QString& campo, int x, int y,
                                         int largura) {
        auto* e = new ui::DBEdit(this, nome, cabecalho);
        e->SetBounds(x, y, largura, 21);
        e->SetDataSource(fonte);
        e->SetDataField(campo);
        return e;
    };
    auto botao = [this, cabecalho](const QString& nome, int x, int y) {
        auto* b = new ui::SpeedButton(this, nome, cabecalho);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(x, y, 23, 21);
        return b;
    };
    Label5 = rotulo(QStringLiteral("Label5"), QStringLiteral("Empresa"), 8, 4, 60);
    DBEdit5 = edit(QStringLiteral("DBEdit5"), QStringLiteral("CODIGO_EMPRESA"), 8, 20, 50);
    b_empresa = botao(QStringLiteral("b_empresa"), 60, 20);
    LabelEntrada = rotulo(QStringLiteral("LabelEntrada"), QStringLiteral("Entrada"), 96, 4, 60);
    DBDateEdit1 = new ui::DBDateEdit(this, QStringLiteral("DBDateEdit1"), cabecalho);
    DBDateEdit1->SetBounds(96, 20, 95, 21);
    DBDateEdit1->SetDataSource(fonte);
    DBDateEdit1->SetDataField(QStringLiteral("DATA_ENTRADA"));
    LabelEmissao = rotulo(QStringLiteral("LabelEmissao"), QStringLiteral("Emissão"), 200, 4, 60);
    dbDataEmissao = new ui::DBDateEdit(this, QStringLiteral("dbDataEmissao"), cabecalho);
    dbDataEmissao->SetBounds(200, 20, 95, 21);
    dbDataEmissao->SetDataSource(fonte);
    dbDataEmissao->SetDataField(QStringLiteral("DATA_EMISSAO"));
    Label28 = rotulo(QStringLiteral("Label28"), QStringLiteral("Categoria"), 304, 4, 60);
    DBEdit28 = edit(QStringLiteral("DBEdit28"), QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), 304, 20, 60);
    b_categoria = botao(QStringLiteral("b_categoria"), 366, 20);
    LabelModelo = rotulo(QStringLiteral("LabelModelo"), QStringLiteral("Modelo"), 400, 4, 44);
    DBEdtModeloDocumento =
        edit(QStringLiteral("DBEdtModeloDocumento"), QStringLiteral("CODIGO_MODELO_DOCUMENTO"), 400, 20, 40);
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Série"), 452, 4, 40);
    DBEdit3 = edit(QStringLiteral("DBEdit3"), QStringLiteral("SERIE"), 452, 20, 40);
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Fornecedor"), 8, 52, 80);
    DBEdit1 = edit(QStringLiteral("DBEdit1"), QStringLiteral("CODIGO_FORNECEDOR"), 8, 68, 80);
    DBEdtCNPJPessoa = edit(QStringLiteral("DBEdtCNPJPessoa"), QStringLiteral("CGC_FORNECEDOR"), 92, 68, 130);
    DBText1 = new ui::DBText(this, QStringLiteral("DBText1"), cabecalho);
    DBText1->SetBounds(228, 72, 380, 17);
    DBText1->SetDataSource(fonte);
    LabelChave = rotulo(QStringLiteral("LabelChave"), QStringLiteral("Chave de acesso"), 8, 100, 100);
    DBEdit_ChaveAcessoNFe =
        edit(QStringLiteral("DBEdit_ChaveAcessoNFe"), QStringLiteral("CHAVE_ACESSO_NFE"), 8, 116, 330);
    imgChaveValidaSefaz = new ui::Image(this, QStringLiteral("imgChaveValidaSefaz"), cabecalho);
    imgChaveValidaSefaz->SetBounds(344, 116, 21, 21);
    imgChaveValidaSefaz->SetHint(QStringLiteral("Nota Importada, válida no SEFAZ"));
    imgChaveValidaSefaz->SetVisible(false);
    b_conferir_nota = new ui::SpeedButton(this, QStringLiteral("b_conferir_nota"), cabecalho);
    b_conferir_nota->SetBounds(640, 116, 110, 25);
    b_conferir_nota->SetCaption(QStringLiteral("&Fechar Nota"));
    b_conferir_nota->OnClick = [this](ui::Component& s) { b_conferir_notaClick(s); };

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetAlign(ui::alClient);
    TabSheetItens = new ui::TabSheet(this, QStringLiteral("TabSheetItens"), PageControl1);
    TabSheetItens->SetCaption(QStringLiteral("I&tens"));
    HabilitaFornecedorOuCliente(0);
    Create();
}

TF_Nota_Entrada_Detalhe_Novo::~TF_Nota_Entrada_Detalhe_Novo() {
    if (F_Nota_Entrada_Detalhe_Novo == this) F_Nota_Entrada_Detalhe_Novo = nullptr;
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaFornecedorOuCliente(int Devolucao) {
    const bool cliente = Devolucao == 1;
    Label1->SetCaption(cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    DBEdit1->SetDataField(cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR"));
    DBEdtCNPJPessoa->SetDataField(cliente ? QStringLiteral("CGC_CLIENTE") : QStringLiteral("CGC_FORNECEDOR"));
    DBText1->SetDataField(cliente ? QStringLiteral("RAZAO_SOCIAL_CLIENTE")
                                  : QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
}

void TF_Nota_Entrada_Detalhe_Novo::verifica_conta_contabil() {
    // The accounting tab fills it; until then the save finds no account.
    Q_ContaContabil.Close();
}

QString TF_Nota_Entrada_Detalhe_Novo::retornaSituacaoNfe(double sequencialNotaEntrada) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(
        QStringLiteral("SELECT NF.SITUACAO FROM VELDA_MAT.NOTA_ENTRADA N\n"
                       "  JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
                       " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :sequencial"));
    Q.ParamByName(QStringLiteral("sequencial"))->SetAsFloat(sequencialNotaEntrada);
    Q.Open();
    if (Q.IsEmpty() || Q.FieldByName(QStringLiteral("SITUACAO"))->IsNull()) return QStringLiteral("D");
    return Q.FieldByName(QStringLiteral("SITUACAO"))->AsString();
}

void TF_Nota_Entrada_Detalhe_Novo::ExibeChaveAcesso() {
    data::Query* nota = F_Nota_Entrada_Novo ? &F_Nota_Entrada_Novo->Q_Nota_Entrada : MainTable;
    bool abre = false;
    if (nota && nota->Active() && !nota->IsEmpty() &&
        nota->FieldByName(QStringLiteral("IMPRIME_NOTA"))->AsInteger() == 0) {
        const QVariant modelo = nota->FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"))->Value();
        abre = !modelo.isNull() &&
               BuscaValorCampo(QStringLiteral("VELDA_FIS.MODELO_DOCUMENTO_EFD"), QStringLiteral("ELETRONICO"),
                               QStringLiteral("ID_MODELO_DOCUMENTO_EFD"), modelo)
                       .toInt() == 1;
    }
    DBEdit_ChaveAcessoNFe->SetEnabled(abre);
    DBEdit_ChaveAcessoNFe->SetColor(abre ? ui::clWindow : ui::clMenu);
}

void TF_Nota_Entrada_Detalhe_Novo::b_conferir_notaClick(ui::Component&) {
    QVariant sequencial;
    if (NotaRecemImportada)
        sequencial = SequenceNotaEntradaImportacao;
    else if (MainTable && MainTable->Active())
        sequencial = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();
    if (sequencial.isNull()) throw rtl::Exception(QStringLiteral("Nenhuma nota de entrada para fechar."));
    if (VerificacaoFechamento) VerificacaoFechamento(sequencial.toDouble());
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = :S"));
    q.ParamByName(QStringLiteral("S"))->SetAsFloat(sequencial.toDouble());
    q.ExecSQL();
    Data_Base().CommitAtOnce();
}
