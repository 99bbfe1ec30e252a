#pragma once
// TF_NotasFiscaisTributacaoDetalhe ("Detalhe Tributação de Impostos"): the record form of the note's tax
// lines that the note detail opens. For now the frame only: its fields and rules are not built yet.

#include "core/C_DetailGrid5.h"

class TF_NotasFiscaisTributacaoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_NotasFiscaisTributacaoDetalhe(ui::Component* owner);
    ~TF_NotasFiscaisTributacaoDetalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_NotasFiscaisTributacaoDetalhe"); }
};

extern TF_NotasFiscaisTributacaoDetalhe* F_NotasFiscaisTributacaoDetalhe;
