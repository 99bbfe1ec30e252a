#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"

#include "core/U_DataModule_Library.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

bool NotaImportadaXML = false;
TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo = nullptr;
std::function<void(double)> TF_Nota_Entrada_Detalhe_Novo::VerificacaoFechamento;

TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo(ui::Component* owner)
    : TF_DetailGrid2(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Novo")),
      Q_Item_Entrada(&Data_Base(), "Q_Item_Entrada"),
      DS_MainTable(nullptr, QStringLiteral("DS_MainTable")) {
    SetCaption(QStringLiteral("Nota de Entrada"));
    SetClientWidth(620);
    SetClientHeight(160);
    Q_Item_Entrada.SQL().SetText(QStringLiteral(
        "SELECT * FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
        " ORDER BY SEQUENCIAL_ITEM_ENTRADA"));
    Label1 = new ui::Label(this, QStringLiteral("Label1"), this);
    Label1->SetCaption(QStringLiteral("Fornecedor"));
    Label1->SetAutoSize(true);
    Label1->SetLeft(8);
    Label1->SetTop(56);
    DBEdit1 = new ui::DBEdit(this, QStringLiteral("DBEdit1"), this);
    DBEdit1->SetBounds(8, 72, 80, 21);
    DBEdtCNPJPessoa = new ui::DBEdit(this, QStringLiteral("DBEdtCNPJPessoa"), this);
    DBEdtCNPJPessoa->SetBounds(92, 72, 130, 21);
    DBText1 = new ui::DBText(this, QStringLiteral("DBText1"), this);
    DBText1->SetBounds(228, 76, 380, 17);
    for (ui::DataAware* c : std::initializer_list<ui::DataAware*>{DBEdit1, DBEdtCNPJPessoa, DBText1}) c->SetDataSource(&DS_MainTable);
    b_conferir_nota = new ui::SpeedButton(this, QStringLiteral("b_conferir_nota"), this);
    b_conferir_nota->SetBounds(8, 104, 100, 25);
    b_conferir_nota->SetCaption(QStringLiteral("&Fechar Nota"));
    b_conferir_nota->OnClick = [this](ui::Component& s) { b_conferir_notaClick(s); };
    HabilitaFornecedorOuCliente(0);
}

TF_Nota_Entrada_Detalhe_Novo::~TF_Nota_Entrada_Detalhe_Novo() {
    if (F_Nota_Entrada_Detalhe_Novo == this) F_Nota_Entrada_Detalhe_Novo = nullptr;
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaFornecedorOuCliente(int Devolucao) {
    const bool cliente = Devolucao == 1;
    Label1->SetCaption(cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    DBEdit1->SetDataField(cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR"));
    DBEdtCNPJPessoa->SetDataField(cliente ? QStringLiteral("CGC_CLIENTE") : QStringLiteral("CGC_FORNECEDOR"));
    DBText1->SetDataField(cliente ? QStringLiteral("RAZAO_SOCIAL_CLIENTE") : QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
}

void TF_Nota_Entrada_Detalhe_Novo::b_conferir_notaClick(ui::Component&) {
    QVariant sequencial;
    if (NotaImportadaXML) sequencial = SequenceNotaEntradaImportacao;
    else if (MainTable && MainTable->Active()) sequencial = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();
    if (sequencial.isNull()) throw rtl::Exception(QStringLiteral("Nenhuma nota de entrada para fechar."));
    if (VerificacaoFechamento) VerificacaoFechamento(sequencial.toDouble());
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = :S"));
    q.ParamByName(QStringLiteral("S"))->SetAsFloat(sequencial.toDouble());
    q.ExecSQL();
    Data_Base().CommitAtOnce();
}
