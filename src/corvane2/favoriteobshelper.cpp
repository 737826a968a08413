#include "favoriteobshelper.h"

FavoriteObsHelper::FavoriteObsHelper(QObject *parent) : QObject(parent) { }

FavoriteObsHelper::~FavoriteObsHelper() = default;
